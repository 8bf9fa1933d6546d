#pragma once

#include "engine/base/event.h"

// What the four games' server interfaces share. Each game declares its records and its interface in its own namespace.
namespace quellin::Crash {

// How a server hands a game its reply record.
template <class T>
using Reply = Callback<void(const T&)>;

}  // namespace quellin::Crash
