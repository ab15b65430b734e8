#pragma once

#include <bit>

// Fields of a parameter word. A mask says which bits a field takes.
namespace vumo::editor {

inline constexpr int WholeWord = 0xFFFF;

/// The mask of bit n, counted from 0; 0 when there is no such bit.
constexpr int BitValue(int n) {
    return n >= 0 && n < 32 ? static_cast<int>(1U << n) : 0;
}

/// The same, counted from 1.
constexpr int BitValue1(int n) {
    return n > 0 ? BitValue(n - 1) : 0;
}

constexpr int LowestSetBit(int mask) {
    return mask == 0 ? 0 : std::countr_zero(static_cast<unsigned>(mask));
}

/// The largest value that the field holds.
constexpr int ShiftToMask(int mask) {
    return static_cast<int>(static_cast<unsigned>(mask) >> LowestSetBit(mask));
}

constexpr int GetMaskedField(int word, int mask) {
    return static_cast<int>(static_cast<unsigned>(word & mask) >> LowestSetBit(mask));
}

/// The word with the bits of the mask taken from `bits`.
constexpr int MergeBits(int word, int bits, int mask) {
    return (word & ~mask) | (bits & mask);
}

constexpr int SetMaskedField(int field, int mask, int word) {
    return MergeBits(word, field << LowestSetBit(mask), mask);
}

} // namespace vumo::editor
