#pragma once

#include <string>

#include "net/http/route.h"

// The adult identity verification. The misspellings are the server's.
namespace quellin {

struct GetRquestDataBin {
  std::string token_version_id, enc_data, intergrity_value;  // open the verification page
  std::string key, iv;                                       // decipher its answer
  RECORD_FIELDS(token_version_id, enc_data, intergrity_value, key, iv)
};

namespace NiceAPI {

// The service's result, as it comes back enciphered to the loopback address.
struct NiceApiVerifyResultData {
  std::string resultcode, requestno, enctime, sitecode, responseno, authtype, name, utf8_name;
  std::string birthdate;  // yyyyMMdd
  std::string gender, nationalinfo, mobile_co, mobile_no, ci, di, businessno, receivedata;
  RECORD_FIELDS(resultcode, requestno, enctime, sitecode, responseno, authtype, name, utf8_name, birthdate, gender,
                nationalinfo, mobile_co, mobile_no, ci, di, businessno, receivedata)
};

}  // namespace NiceAPI

struct NiceAPIGetRquestDataResponse : ResponseHeader {
  enum { ERROR_ISSUE_TOKEN = 1 };
  std::string key;   // an AES key, enciphered for the request's RSA key
  std::string data;  // a sealed GetRquestDataBin: see net/sealed_record.h
  RECORD_FIELDS(key, data)
};
struct NiceAPIGetRquestData : Route<"NiceAPI/GetRquestData", NiceAPIGetRquestDataResponse, kOpen> {
  std::string modulus, exponent;  // of a fresh RSA key, in upper-case hexadecimal
  std::string req_no;             // the time in Unix milliseconds
  RECORD_FIELDS(modulus, exponent, req_no)
};

struct NickApiSuccessResponse : ResponseHeader {};
struct NickApiSuccess : Route<"NiceAPI/Success", NickApiSuccessResponse, kOpen> {
  std::string connInfo, dupInfo;
  RECORD_FIELDS(connInfo, dupInfo)
};

}  // namespace quellin
