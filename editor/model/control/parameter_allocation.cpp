#include "editor/model/control/parameter_allocation.hpp"

#include <QStringList>

#include "editor/model/support/bit_fields.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/text/number_text.hpp"
#include "editor/model/support/text/text.hpp"

namespace vumo::editor {

bool TParameterAllocation::IsLocal(int parameter) {
    return parameter >= FirstLocalParameter && parameter < FirstLocalParameter + NumLocalParameters;
}

std::optional<TLocalBitAddress> TParameterAllocation::AllocateLocalBit() {
    for (int parameter = FirstLocalParameter; IsLocal(parameter); ++parameter) {
        for (int bit = 1; bit <= BitsPerParameter; ++bit) {
            if (!IsUsed(parameter, BitValue1(bit))) {
                Reserve(parameter, BitValue1(bit));
                return TLocalBitAddress{parameter, bit};
            }
        }
    }
    return std::nullopt;
}

std::optional<int> TParameterAllocation::AllocateLocalWord() {
    for (int parameter = FirstLocalParameter; IsLocal(parameter); ++parameter) {
        if (!IsUsed(parameter, WholeWord)) {
            Reserve(parameter, WholeWord);
            return parameter;
        }
    }
    return std::nullopt;
}

void TParameterAllocation::Reserve(int parameter, int mask) {
    Map[parameter] |= mask;
}

bool TParameterAllocation::IsUsed(int parameter, int mask) const {
    const auto entry = Map.find(parameter);
    return entry != Map.end() && (entry->second & mask) != 0;
}

QString TParameterAllocation::GetText() const {
    QString text;
    for (const auto& [parameter, mask] : Map) {
        text += QString("%1:%2;").arg(parameter).arg(mask);
    }
    return text;
}

void TParameterAllocation::SetText(const QString& text) {
    Map.clear();
    for (const QString& item : text.split(u';', Qt::SkipEmptyParts)) {
        if (!Map.emplace(StrToInt(TextBefore(item, ":")), StrToInt(TextAfter(item, ":"))).second) {
            throw EConvertError("Duplicates not allowed");
        }
    }
}

} // namespace vumo::editor
