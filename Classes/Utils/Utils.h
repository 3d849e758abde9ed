#pragma once

// Static helpers shared by the whole game: files, cipher, masking, strings, numbers, logging.
class Utils {
public:
    // Masking of numbers held in memory: exclusive-or with the build's 32-bit mask, each its own inverse.
    static int encryptIntValue(int value);
    static int decryptIntValue(int value);
    // Only the low 32 bits are masked; the high 32 bits stay as they are.
    static long long encryptLongValue(long long value);
    static long long decryptLongValue(long long value);
};
