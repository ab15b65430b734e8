#include <QFile>

#include <boost/crc.hpp>

#include "bus/central_image.hpp"
#include "editor/model/host.hpp"
#include "editor/model/image/problems.hpp"
#include "editor/model/image/records.hpp"
#include "editor/model/logic/user_logic.hpp"
#include "editor/model/points/io_point.hpp"
#include "editor/model/smoke/id_components.hpp"
#include "editor/model/smoke/smoke_control.hpp"
#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/support/text/text.hpp"

// The steps from a project to its image, and from the image to its files.
namespace vumo::editor {

namespace layout = bus::central_image;
namespace {

constexpr int EndMarkSize = 2;

enum TRelayMode { OpenInFunctionTest = 0x1, OpenAtNight = 0x2, OpenOnAnyAlarm = 0x4, OpenOnFire = 0x8 };

void WriteHeader(const TVR2& unit, TCfgDataList& list) {
    list.Header = &list.Add("VR2 Smoke Control Header", layout::header_size);
    list.Header->SetWord(layout::mark_word, layout::full_mark);
    list.Header->SetWord(layout::version_word, layout::format_version);
    list.Header->SetWord(layout::pin_word, unit.GetPinCodeBCD());
    list.Header->SetText(layout::name_word, unit.ProjectName());
}

void WriteSettings(const TVR2& unit, TCfgDataList& list, QStringList& messages) {
    const int relayMode = (unit.FunctionTest ? OpenInFunctionTest : 0) | (unit.Night ? OpenAtNight : 0) |
                          (unit.SumAlarm ? OpenOnAnyAlarm : 0) | (unit.Fire ? OpenOnFire : 0);
    // A document may hold more than the word takes, which would be cut to another time.
    CompileNode(unit, messages,
                [&] { list.AddAbsolute("Watchdog", layout::watchdog_offset, CheckWordValue(unit.Watchdog)); });
    list.AddAbsolute("DO4 Mode", layout::do4_mode_offset, relayMode);
    list.AddAbsolute("Language", layout::language_offset, std::to_underlying(unit.Language));
}

/// Covers the four settings, and all from the header on.
std::uint32_t ChecksumOf(const QByteArray& image) {
    QByteArray covered;
    for (const int offset :
         {layout::watchdog_offset, layout::do4_mode_offset, layout::language_offset, layout::test_interval_offset}) {
        covered += image.mid(offset, 2);
    }
    covered += image.mid(layout::header_offset);
    boost::crc_32_type crc;
    crc.process_bytes(covered.constData(), covered.size());
    return crc.checksum();
}

/// Completes the header of a placed list. The checksum is taken while its own words are still zero.
std::uint32_t Seal(TCfgDataList& list, int firstLogicItem) {
    if (!list.Header) {
        return ChecksumOf(list.RawImage());
    }
    list.Header->SetWord(layout::size_word, list.RelocatableSize());
    list.Header->SetWord(layout::first_logic_item_word, firstLogicItem);
    const std::uint32_t checksum = ChecksumOf(list.RawImage());
    list.Header->SetWord(layout::crc_high_word, static_cast<int>(checksum >> 16));
    list.Header->SetWord(layout::crc_low_word, static_cast<std::uint16_t>(checksum));
    return checksum;
}

} // namespace

void TQX_VR2::GenerateConfiguration(TCfgDataList& list, QStringList& messages, QStringList& listStrings) {
    for (TIO* point : AllOfType<TIO>()) {
        point->Active = false;
        point->IoFunctionHandled = false;
    }
    WriteHeader(*this, list);
    if (const auto* control = GetRootComponent().FindChildComponentByType<TSmokeControl>()) {
        CompileNode(*control, messages, [&] {
            list.AddAbsolute("Function Test Interval", layout::test_interval_offset, CheckWordValue(control->Interval));
        });
    }
    const TFireCellNumbers numbers = WriteFireCells(*this, list, messages);
    if (UseFirmwareFunctions) {
        WriteIoFunctions(*this, numbers, list, messages);
    }
    if (list.RelocatableSize() > layout::header_size) {
        list.Header->SetWord(layout::first_record_word, layout::header_offset + layout::header_size);
        list.Add("End", EndMarkSize);
    }
    Inherited::GenerateConfiguration(list, messages, listStrings);
}

void TVR2::GenerateConfiguration(TCfgDataList& list, QStringList& messages, QStringList& listStrings) {
    if (GetRootComponent().FindChildComponentByType<TVUMOControl>()) {
        WriteSettings(*this, list, messages);
    }
    for (const TIDComponent* placeholder : AllOfType<TIDComponent>()) {
        ReportError(*placeholder, QString(R"(Unassigned ID "%1")").arg(placeholder->GetShortestPath(1)), messages);
    }

    const int logicOffset = layout::header_offset + list.RelocatableSize();
    const std::size_t nonLogicCount = list.Items.size();
    const TRun logic = CompileUserLogic(*this, messages);
    const bool hasLogic = !logic.Children.empty();
    if (hasLogic) {
        FixupCommandMasks(logic, list);
        logic.WriteCfg(list);
    }
    list.Place();
    messages += QString::asprintf("CRC32 checksum: %08X", Seal(list, hasLogic ? logicOffset : 0));

    for (std::size_t i = 0; i < nonLogicCount; ++i) {
        list.Items[i]->List(listStrings);
    }
    if (hasLogic) {
        logic.List(listStrings, logicOffset);
    }
}

TGeneratedFiles TVR2::GenerateConfigurationFile(const QString& projectFileName, QStringList& messages) {
    const QString listFileName = ChangeFileExt(projectFileName, ".lst");
    const QString title = QString("%1 List File: %2 (%3)")
                              .arg(Options().ApplicationTitle, ExtractFileName(listFileName), projectFileName);
    QStringList listStrings{QString(), title, QString()};
    TCfgDataList list;
    GenerateConfiguration(list, messages, listStrings);

    TGeneratedFiles written{.Image = true};
    const auto save = [&](const QString& fileName, const QByteArray& bytes) {
        try {
            SaveFile(fileName, bytes);
        } catch (const EModelError& error) {
            ReportError(*this, error.what(), messages);
            written.Image = false;
        }
    };
    save(ChangeFileExt(projectFileName, ".cfg"), list.ParameterScript());
    if (list.EndOffset() > layout::image_limit) {
        ReportError(*this,
                    QString("Code size (%1 bytes) exceeds memory size (%2 bytes)")
                        .arg(list.EndOffset())
                        .arg(layout::image_limit - layout::header_offset),
                    messages);
    }
    save(ChangeFileExt(projectFileName, ".bin"), list.RawImage());
    if (!Options().ListFile) {
        QFile::remove(listFileName);
    } else {
        // The download needs the image alone, and the listing only shows it.
        try {
            SaveFile(listFileName, ToCodePage(JoinLines(listStrings)));
            written.Listing = true;
        } catch (const EModelError& error) {
            ReportWarning(*this, error.what(), messages);
        }
    }
    return written;
}

} // namespace vumo::editor
