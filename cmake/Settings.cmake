# Build settings shared by the game, its tools and its data files. Changing one makes existing
# tables, saves and records unreadable, so they are fixed for the life of the data.
set(PEBBLEMARCH_CIPHER_KEY "Pm7kQ2vRt9LxWb4ZcN8eHs3J" CACHE STRING "24-byte ASCII key of the data-file cipher")
set(PEBBLEMARCH_INT_MASK "0x5A3C96E1" CACHE STRING "32-bit mask of integers held in memory and in saves")
set(PEBBLEMARCH_ENVIRONMENT "1" CACHE STRING "Environment word: 0 release, otherwise development switches")
set(PEBBLEMARCH_SUPPORT_EMAIL "support@pebblemarch.example" CACHE STRING "Support e-mail address")

string(LENGTH "${PEBBLEMARCH_CIPHER_KEY}" _key_len)
if(NOT _key_len EQUAL 24)
  message(FATAL_ERROR "PEBBLEMARCH_CIPHER_KEY must be 24 bytes, it has ${_key_len}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
