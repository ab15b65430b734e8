#pragma once

#include <QString>
#include <map>
#include <optional>

namespace vumo::editor {

struct TLocalBitAddress {
    int Parameter = 0;
    /// From 1.
    int BitNumber = 0;
};

/// Which bits of the central unit's local memory are in use.
class TParameterAllocation {
public:
    static constexpr int FirstLocalParameter = 128;
    static constexpr int NumLocalParameters = 16;
    /// Bit 16 is never handed out.
    static constexpr int BitsPerParameter = 15;

    static bool IsLocal(int parameter);

    /// The first free bit; nothing when there is none.
    std::optional<TLocalBitAddress> AllocateLocalBit();
    /// The first parameter of which no bit is used.
    std::optional<int> AllocateLocalWord();

    void Reserve(int parameter, int mask);
    bool IsUsed(int parameter, int mask) const;

    /// "128:32767;129:1;"
    QString GetText() const;
    /// Throws EConvertError.
    void SetText(const QString& text);

private:
    /// The mask of the used bits of each parameter.
    std::map<int, int> Map;
};

} // namespace vumo::editor
