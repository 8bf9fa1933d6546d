/*
 * Reads a five-character history record into the flags of a hand; a character other than '1'
 * counts as not set.
 */
#include "tables/baccarat/roads/record_data.h"

#include "core/debug.h"

namespace quellin {

void BaccaraRecordData::SetData(std::string_view record) {
  if (record.size() != 5) return Debug::Log("Record data parsing error!!");
  IsPlayerWin = record[0] == '1';
  IsBankerWin = record[1] == '1';
  IsTie = record[2] == '1';
  IsPlayerPair = record[3] == '1';
  IsBankerPair = record[4] == '1';
  IsAddTie = false;
}

}  // namespace quellin
