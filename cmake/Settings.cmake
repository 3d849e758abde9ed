# Build settings shared by the game, its tools and its data files. Changing one makes existing
# tables, saves and records unreadable, so they are fixed for the life of the data.
set(PEBBLEMARCH_CIPHER_KEY "Pm7kQ2vRt9LxWb4ZcN8eHs3J" CACHE STRING "24-byte ASCII key of the data-file cipher")
set(PEBBLEMARCH_INT_MASK "0x5A3C96E1" CACHE STRING "32-bit mask of integers held in memory and in saves")
# The environment word: 0 (development switches off) unless a development build asks for them;
# trees made before this default was tied to the build type dropped their old default of 1.
get_property(_env_help CACHE PEBBLEMARCH_ENVIRONMENT PROPERTY HELPSTRING)
if(_env_help STREQUAL "Environment word: 0 release, otherwise development switches" AND PEBBLEMARCH_ENVIRONMENT STREQUAL "1")
  unset(PEBBLEMARCH_ENVIRONMENT CACHE)
endif()
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(_env_default "1")
else()
  set(_env_default "0")
endif()
set(PEBBLEMARCH_ENVIRONMENT "${_env_default}" CACHE STRING
    "Environment word: 0 (release) switches every development switch off; default 1 in Debug builds, 0 otherwise")
set(PEBBLEMARCH_SUPPORT_EMAIL "support@pebblemarch.example" CACHE STRING "Support e-mail address")

string(LENGTH "${PEBBLEMARCH_CIPHER_KEY}" _key_len)
if(NOT _key_len EQUAL 24)
  message(FATAL_ERROR "PEBBLEMARCH_CIPHER_KEY must be 24 bytes, it has ${_key_len}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
