#include <ranges>
#include <set>

#include "bus/central_image.hpp"
#include "editor/model/image/problems.hpp"
#include "editor/model/image/records.hpp"
#include "editor/model/smoke/dampers.hpp"
#include "editor/model/smoke/fire_cell.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/bit_fields.hpp"
#include "editor/model/support/errors.hpp"

namespace vumo::editor {
namespace {

constexpr int DamperRecordKind = bus::central_image::damper_kind << 8;
constexpr int DamperRecordSize = bus::central_image::damper_record_size;
enum TDamperWord { dwParts = 1, dwLogicMask = 7, dwDetectorName = 8, dwFirstDamperName = 16 };
constexpr int WordsPerName = 8;
constexpr int DampersPerModule = 2;
constexpr int DetectorBit = 0x0004;

constexpr int TestRecordKind = 0xFE00;
constexpr int TestRecordSize = bus::central_image::record_size;
enum TTestWord { twHour = 1, twMinute, twMode };
constexpr int StartedByInputBit = 0x0080;

enum TMessageNumber { NumberTooHigh = 4, NoNumberLeft = 18 };

/// Hands out each number once.
class TCellNumbering {
public:
    int Take(const TFireCell& cell) {
        const int number = TakeFree(cell);
        if (number > LastShownNumber && !std::exchange(FWarned, true)) {
            cell.LogMessage(ltWarning, NumberTooHigh,
                            QString(R"("%1" has been assigned number %2, higher than 99.)")
                                .arg(cell.GetName(), QString::number(number)));
        }
        return number;
    }

private:
    static constexpr int LastShownNumber = 99;
    static constexpr auto AllNumbers = std::views::iota(1, 256);

    int TakeFree(const TFireCell& cell) {
        if (const int own = cell.GetFireCellNumber(); FFree.erase(own) != 0) {
            return own;
        }
        if (!FFree.empty()) {
            return FFree.extract(FFree.begin()).value();
        }
        cell.LogMessage(
            ltError, NoNumberLeft,
            QString(R"(No more space for fire cells. "%1" will get fire cell number 99.)").arg(cell.GetName()));
        return LastShownNumber;
    }

    std::set<int> FFree{AllNumbers.begin(), AllNumbers.end()};
    bool FWarned = false;
};

/// The record of a damper module. The firmware leaves those command bits alone that the user logic drives.
class TDAPCfgData : public TCfgData {
public:
    explicit TDAPCfgData(const TDamperModule& module)
        : TCfgData("Dampers/Alarm", DamperRecordSize),
          FCommands{module.GetGroupAddress(), module.GetStationAddress(), module.WriteDAP} {}

    void Fixup(TParameterKey output, int mask) override {
        if (output == FCommands) {
            SetBits(dwLogicMask, mask);
        }
    }

private:
    TParameterKey FCommands;
};

void WriteDampers(const TDamperModule& module, TCfgData& record) {
    const auto dampers = module.AllOfType<TDamper>();
    for (int i = 0; i < std::ssize(dampers); ++i) {
        if (i < DampersPerModule) {
            record.SetBits(dwParts, dampers[i]->GetEnabled() ? BitValue(i) : 0);
            record.SetText(dwFirstDamperName + i * WordsPerName, dampers[i]->GetName());
        } else if (dampers[i]->GetEnabled()) {
            throw EModelError("A module can have no more than two dampers");
        }
    }
}

void WriteDetector(const TDamperModule& module, TCfgData& record) {
    const auto* detector = module.FindChildComponentByType<TSmokeDetector>();
    if (!detector || !detector->GetEnabled()) {
        return;
    }
    record.SetBits(dwParts, DetectorBit);
    if (detector->ProjectUsesDetectors()) {
        record.SetText(dwDetectorName, detector->GetName());
    }
}

std::unique_ptr<TCfgData> DamperRecord(const TDamperModule& module, int cellNumber) {
    auto record = std::make_unique<TDAPCfgData>(module);
    record->SetWord(rwKind, DamperRecordKind + cellNumber);
    record->SetWord(rwAddress, AddressWord(module.GetAddress()));
    WriteDampers(module, *record);
    WriteDetector(module, *record);
    return record;
}

std::unique_ptr<TCfgData> FunctionTestRecord(const TFireCell& cell, int cellNumber) {
    const TDamperFunctionTest& test = *cell.DamperFunctionTest;
    const QTime time = TimeOf(test.Time);
    auto record = std::make_unique<TCfgData>("Fire Cell Function Test", TestRecordSize);
    record->SetWord(rwKind, TestRecordKind + cellNumber);
    record->SetWord(twHour, time.hour());
    record->SetWord(twMinute, time.minute());
    record->SetWord(twMode, TDamperFunctionTest::CheckWeekdays(test.Weekdays) | (test.Input ? StartedByInputBit : 0));
    record->SetText(rwName, cell.GetName());
    return record;
}

} // namespace

int AddressWord(TModuleAddress address) {
    CheckAddress(address);
    return address.Group << 8 | address.Station;
}

TFireCellNumbers WriteFireCells(const TQX_VR2& unit, TCfgDataList& list, QStringList& messages) {
    TCellNumbering numbering;
    TFireCellNumbers numbers;
    for (const TFireCell* cell : unit.GetRootComponent().AllOfType<TFireCell>()) {
        const int number = numbering.Take(*cell);
        numbers[cell] = number;
        for (const TDamperModule* module : cell->AllOfType<TDamperModule>()) {
            CompileNode(*module, messages, [&] { list.Add(DamperRecord(*module, number)); });
        }
        if (!unit.ExcludeFunctionTestCode || cell->AlwaysIncludeFunctionTestCode) {
            CompileNode(*cell, messages, [&] { list.Add(FunctionTestRecord(*cell, number)); });
        }
    }
    return numbers;
}

} // namespace vumo::editor
