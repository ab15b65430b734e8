#pragma once

#include <initializer_list>

namespace vumo::editor {

/// A set of an enumeration's values. Value k is bit k.
template <class Enum>
class TSet {
public:
    using Element = Enum;

    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> members) {
        for (const Enum member : members) {
            Include(member);
        }
    }

    static constexpr TSet FromBits(int bits) {
        TSet set;
        set.FBits = bits;
        return set;
    }

    constexpr int Bits() const { return FBits; }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr bool Contains(Enum member) const { return (FBits & Bit(member)) != 0; }
    /// True when the two sets have a member in common.
    constexpr bool Meets(TSet other) const { return (FBits & other.FBits) != 0; }

    constexpr void Include(Enum member) { FBits |= Bit(member); }
    constexpr void Exclude(Enum member) { FBits &= ~Bit(member); }

    friend constexpr TSet operator+(TSet left, TSet right) { return FromBits(left.FBits | right.FBits); }
    friend constexpr TSet operator-(TSet left, TSet right) { return FromBits(left.FBits & ~right.FBits); }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr int Bit(Enum member) { return 1 << static_cast<int>(member); }

    int FBits = 0;
};

} // namespace vumo::editor
