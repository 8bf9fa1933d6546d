/*
 * Loads text, csv and json files alike as their bytes, unparsed, so malformed content goes
 * unnoticed here.
 */
#include "engine/assets/text_asset.h"

#include "engine/assets/asset_loader.h"

namespace quellin {
namespace {

std::shared_ptr<Asset> LoadText(AssetSource& source) { return std::make_shared<TextAsset>(source.Bytes()); }

const AssetLoader kTextLoader("text", LoadText);
const AssetLoader kCsvLoader("csv", LoadText);
const AssetLoader kJsonLoader("json", LoadText);

}  // namespace
}  // namespace quellin
