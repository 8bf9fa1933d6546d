#pragma once

// QUELLIN_ADDRESS_SANITIZER is 1 in a build with the address sanitizer, 0 otherwise. gcc says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QUELLIN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELLIN_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef QUELLIN_ADDRESS_SANITIZER
#define QUELLIN_ADDRESS_SANITIZER 0
#endif
