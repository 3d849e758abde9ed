#pragma once
#include <ostream>
#include <string>

class ByteStream;

// Writes the six sections of a deciphered "game_config" as text, one entry a line. Stops at the
// first entry the data cannot hold, or at a negative count, and then puts what went wrong in
// error; true when the whole file was read and nothing was left over.
bool dumpGameConfig(ByteStream* stream, std::ostream& out, std::string& error);
