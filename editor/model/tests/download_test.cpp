#include <QDateTime>
#include <future>

#include "driver/status/applications.hpp"
#include "editor/model/tests/compiler_fixture.hpp"
#include "platform/settings/registry.hpp"
#include "simulator/simulator.hpp"
#include "tests/support/eventually.hpp"

namespace vumo::editor::test {
namespace {

using bus::MemType;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

constexpr int Patience = 60'000;
const QString TimeoutBox = "Module timeout. Select a valid module.";

/// The box after a failed transfer that has left these parts of the unit's configuration switched off.
QString Stopped(const QString& parts) {
    const bool both = parts.contains(" and ");
    return QString("The Central Unit does not run its configuration: its %1 %2 switched off, as this download left %3. "
                   "Only a completed download switches %3 on again.")
        .arg(parts, both ? "are" : "is", both ? "them" : "it");
}
const QString BothStopped = Stopped("user logic and smoke task");

sim::Scenario Building(const std::string& type = "VR2 VER 2.20") {
    return sim::parse_scenario(R"({"central": {"type_text": ")" + type + R"("}, "modules": [
        {"type": "QX2", "address": "00:05"}, {"type": "N45", "address": "00:59"}]})");
}

/// The project's central unit leads to a simulated one.
class Unit : public Compiler {
protected:
    Unit() {
        Reach(building);
        unit.Timeout = Patience;
    }

    void Reach(const sim::Simulator& other) {
        unit.IP = QString::fromStdString(other.net_host());
        unit.Port = other.net_port();
    }

    bool Transfer() {
        host.Boxes.clear();
        return unit.TransferToModule(File(".cfg"), window);
    }

    bool Transfer(const QByteArray& script) {
        SaveFile(File(".cfg"), script);
        return Transfer();
    }

    QString Failed() const { return QString("Transfer to %1:%2 failed").arg(unit.IP).arg(unit.Port); }

    /// "64=0" for each word written to that memory, but only since the last call.
    QStringList TakeWrites(MemType memory) {
        QStringList writes;
        for (const sim::WriteRecord& write : building.writes()) {
            if (write.memory == memory) {
                writes += QString::asprintf("%d=%X", write.param, write.value);
            }
        }
        building.clear_traffic();
        return writes;
    }

    bool ChannelIsOpen() const { return !applications.CreateAppClients().empty(); }

    sim::Simulator building{Building(), {.clock = sim::stopped_clock()}};
    const sim::UnitHandle central = building.central();
    const driver::TVumoApplications applications;
    TRecordingTransferWindow window;
};

using Download = Unit;

TEST_F(Download, LeavesTheImageInTheUnitAndSetsItsClock) {
    project.Populate(3, 12, 1);
    ASSERT_TRUE(Check());
    Generate();
    central.write_words(MemType::Eeprom, 64, {0x0110, 0x0221});
    host.Time = QDateTime({2027, 3, 14}, {15, 9, 26});
    QStringList busesSeen;
    window.OnProgress = [&] {
        EXPECT_TRUE(window.Shown);
        EXPECT_EQ(host.Paused, std::chrono::seconds(1));
        EXPECT_THAT(central.read_words(MemType::Eeprom, 64, 2), ElementsAre(0x0110, 0x0220));
        busesSeen += applications.CreateAppClients().at(0).ListedBuses().at(0).GetName().c_str();
    };

    EXPECT_TRUE(Transfer());

    QByteArray stored;
    for (const auto word : central.read_words(MemType::Eeprom, 0, image.EndOffset() / 2)) {
        stored.append(static_cast<char>(word >> 8)).append(static_cast<char>(word));
    }
    for (const auto& item : image.Items) {
        EXPECT_EQ(BytesText(stored.mid(item->Offset, item->Size())), BytesText(item->Data));
    }
    EXPECT_THAT(central.read_words(MemType::Eeprom, 64, 2), ElementsAre(0x0111, 0x0221));
    EXPECT_THAT(TakeWrites(MemType::Ram),
                ElementsAre("55=1", "48=7EB", "49=3", "50=E", "51=F", "52=9", "53=1A", "54=6", "55=3"));
    EXPECT_THAT(central.read_words(MemType::Ram, 48, 6), ElementsAre(2027, 3, 14, 15, 9, 26));
    EXPECT_THAT(host.Boxes, ElementsAre("Transfer to " + unit.IP + " complete"));
    EXPECT_EQ(DescribeUnitChecksum(project.Root()), "Checksum from Central Unit: " + messages.last().right(8));
    EXPECT_THAT(window.Percents, testing::AllOf(testing::SizeIs(testing::Le(20)), testing::Contains(testing::Gt(90))));
    EXPECT_THAT(busesSeen, testing::Each(unit.IP));
    EXPECT_FALSE(window.Shown || ChannelIsOpen());
    const platform::RegistryKey setup(platform::RegistryRoot::User,
                                      R"(Software\VUMO\VUMO Driver 3.0\DefaultDeviceSetup\NetSetup)");
    EXPECT_EQ(setup.read_text("CompatibleMode").value_or(""), "True");
}

TEST_F(Download, TheClockIsAWarningAfterTheCompleteTransferExactlyWhenItIsNotSetAndRunning) {
    struct Case {
        std::string what;
        sim::UnitFaults faults;
        /// Empty where the unit's clock is set and runs.
        QString reason;
        QDateTime written = QDateTime({2026, 1, 1}, {12, 34});
        /// RAM 55 before the download: 1 holds the clock.
        int control = 0;
    };
    // Six writes of the script and its enable bits come before the clock's nine. The simulated clock stands at
    // 2025-01-06 08:00:00, a Monday, unless a write sets it.
    const QDateTime simulated({2025, 1, 6}, {8, 0});
    const Case cases[] = {
        {"refusing the year",
         {.protected_words = {{MemType::Ram, 48}}},
         "parameter 48 (year) was not written: Data error; it holds 1999-01-01 12:34:00, weekday 4 where 2026-01-01 "
         "12:34:00, weekday 3 was written"},
        {"dropping the connection at the minute",
         {.dropping_words = {{MemType::Ram, 52}}},
         "parameter 52 (minute) was not written: the connection to the unit broke; it holds 2026-01-01 12:00:00, "
         "weekday 3 where "
         "2026-01-01 12:34:00, weekday 3 was written"},
        // The driver takes a year that reads one on as the clock's count.
        {"storing the year wrong",
         {.wrong_read_back = {{MemType::Ram, 48}}},
         "it holds 2027-01-01 12:34:00, weekday 4 where 2026-01-01 12:34:00, weekday 3 was written"},
        {"silent from the weekday on",
         {.silent_from_write = 14},
         "parameter 54 (weekday) was not written: the unit did not answer"},
        // A running clock shows its own time in place of the words written to it, and then takes that time again: here
        // a second behind the time written, as close as the words can set it.
        {"refusing the hold of a clock that is right",
         {.refused_writes = {{{MemType::Ram, 55}, 1}}},
         {},
         simulated.addSecs(1)},
        {"refusing the hold of a clock two seconds behind",
         {.refused_writes = {{{MemType::Ram, 55}, 1}}},
         "parameter 55 (clock control) was not written: Data error; it holds 2025-01-06 08:00:00, weekday 0 where "
         "2025-01-06 08:00:02, weekday 0 was written",
         simulated.addSecs(2)},
        {"refusing the hold of a clock that is wrong",
         {.refused_writes = {{{MemType::Ram, 55}, 1}}},
         "parameter 55 (clock control) was not written: Data error; it holds 2025-01-06 08:00:00, weekday 0 where "
         "2026-01-01 12:34:00, weekday 3 was written"},
        // A held clock reads back exactly as written, and the driver takes a control word that keeps bit 0 of 3.
        {"refusing the release of a held clock",
         {.protected_words = {{MemType::Ram, 55}}},
         "it is held, as parameter 55 (clock control) reads 1, so it does not run",
         QDateTime({2026, 1, 1}, {12, 34}),
         1},
        {"storing the year wrong and refusing the release of a held clock",
         {.protected_words = {{MemType::Ram, 55}}, .wrong_read_back = {{MemType::Ram, 48}}},
         "it holds 2027-01-01 12:34:00, weekday 3 where 2026-01-01 12:34:00, weekday 3 was written, and it is held, as "
         "parameter 55 (clock control) reads 1, so it does not run",
         QDateTime({2026, 1, 1}, {12, 34}),
         1},
        {"storing the release as 2",
         {.wrong_read_back_from = {{{MemType::Ram, 55}, 2}}},
         "it holds 2025-01-06 08:00:00, weekday 0 where 2026-01-01 12:34:00, weekday 3 was written"},
    };
    unit.Timeout = 2000;
    for (const auto& [what, faults, reason, written, control] : cases) {
        SCOPED_TRACE(what);
        // A unit of its own, since the clock that one case sets is the next one's old time.
        const sim::Simulator other{Building(), {.clock = sim::stopped_clock()}};
        Reach(other);
        other.central().write(MemType::Ram, 55, static_cast<bus::Word>(control));
        other.central().write(MemType::Ram, 48, 1999);
        other.central().set_faults(faults);
        host.ClearLog();
        host.Time = written;

        EXPECT_TRUE(Transfer("P0106 1 2")) << "the configuration is in the unit";

        const QString complete = "Transfer to " + unit.IP + " complete";
        if (reason.isEmpty()) {
            EXPECT_THAT(host.Boxes, ElementsAre(complete));
            EXPECT_THAT(host.Log, testing::Not(Contains(Field(&TLogEntry::MsgNumber, 20))));
        } else {
            const QString warning = "The clock of the central unit could not be set: " + reason;
            EXPECT_THAT(host.Boxes, ElementsAre(complete, warning));
            EXPECT_THAT(host.Log, Contains(AllOf(Field(&TLogEntry::Msg, warning), Field(&TLogEntry::LogType, ltWarning),
                                                 Field(&TLogEntry::MsgNumber, 20))));
        }
        EXPECT_FALSE(ChannelIsOpen());
    }
    // The words after a refused one are still written, so that the unit's clock is not left held.
    Reach(building);
    central.write(MemType::Ram, 48, 1999);
    central.set_faults({.protected_words = {{MemType::Ram, 48}}});
    EXPECT_TRUE(Transfer("P0106 1 2"));
    EXPECT_EQ(TakeWrites(MemType::Ram).last(), "55=3");
    EXPECT_EQ(central.read(MemType::Ram, 48), 1999);
}

// A clock that reads wrong is read once more, as its words may straddle a tick. Where that reading breaks off, the
// warning still says what the first one found, and that it stands unconfirmed.
TEST_F(Download, AClockFoundWrongThatCannotBeReadAgainIsWarnedOfAsTheFirstReadingFoundIt) {
    unit.Timeout = 2000;
    host.Time = QDateTime({2026, 1, 1}, {12, 34});
    const std::pair<sim::UnitFaults, QString> cases[] = {
        {{.wrong_read_back = {{MemType::Ram, 48}}},
         "it holds 2027-01-01 12:34:00, weekday 4 where 2026-01-01 12:34:00, weekday 3 was written"},
        {{.protected_words = {{MemType::Ram, 55}}, .wrong_read_back = {{MemType::Ram, 48}}},
         "it holds 2027-01-01 12:34:00, weekday 3 where 2026-01-01 12:34:00, weekday 3 was written, and that it is "
         "held, as parameter 55 (clock control) reads 1, so it does not run"},
    };
    for (const auto& [faults, found] : cases) {
        SCOPED_TRACE(found.toStdString());
        // The same transfer to a unit that goes on answering: the last eight words that it reads from RAM are the
        // clock's second reading, whose third word is the day.
        std::size_t dayAgain = 0;
        {
            const sim::Simulator trial{Building(), {.clock = sim::stopped_clock()}};
            Reach(trial);
            trial.central().write(MemType::Ram, 55, 1);
            trial.central().set_faults(faults);
            ASSERT_TRUE(Transfer("P0106 1 2"));
            const auto commands = trial.commands();
            std::vector<std::size_t> ramReads;
            for (std::size_t index = 0; index < commands.size(); ++index) {
                if (commands[index].code == bus::NetCommand::ReadRam) {
                    ramReads.push_back(index);
                }
            }
            ASSERT_GE(ramReads.size(), 16);
            dayAgain = ramReads.at(ramReads.size() - 8 + 2);
        }
        sim::Simulator other{Building(), {.clock = sim::stopped_clock()}};
        Reach(other);
        other.central().write(MemType::Ram, 55, 1);
        other.central().set_faults(faults);
        other.set_faults({.drop_at_command = static_cast<int>(dayAgain + 1)});

        EXPECT_TRUE(Transfer("P0106 1 2"));

        EXPECT_THAT(host.Boxes, ElementsAre("Transfer to " + unit.IP + " complete",
                                            "The clock of the central unit could not be set: a first reading found "
                                            "that " +
                                                found +
                                                "; this could not be confirmed, as parameter 50 (day) could not be "
                                                "read back: the connection to the unit broke"));
    }
}

TEST_F(Download, ReadsTheScriptLeniently) {
    const std::pair<QByteArray, QStringList> cases[] = {
        {"P0100 A\tB\r\nC", {"256=A", "257=B", "258=C"}},
        {"R0100 A B P200 C", {"512=C"}},
        {"P0100 12G4 p0200 000000051", {"256=12", "257=0", "258=5"}},
        {"P0100 {1\n2} 3\n(* 4\n*) 5 ;6", {"256=3", "257=5", "258=0"}},
        {"0 5 6", {"0=0", "2=6"}},
    };
    for (const auto& [script, expected] : cases) {
        EXPECT_TRUE(Transfer(script)) << script.data();
        const QStringList writes = TakeWrites(MemType::Eeprom);
        EXPECT_EQ(writes.mid(2, writes.size() - 4), expected);
    }
}

TEST_F(Download, NeedsAScriptOfWords) {
    EXPECT_FALSE(Transfer());
    EXPECT_THAT(host.Boxes, ElementsAre("Output file " + File(".cfg") + " not found"));

    EXPECT_FALSE(Transfer(""));
    EXPECT_THAT(host.Boxes, ElementsAre(Failed()));
    EXPECT_THAT(building.writes(), IsEmpty());

    // The driver refuses these before they reach the bus, so the module is not to blame.
    const std::pair<QByteArray, QString> refused[] = {{"P0100 12345", "Parameter P0100 cannot take the word 12345"},
                                                      {"P12345 1", "Parameter number P12345 is out of range"}};
    for (const auto& [script, refusal] : refused) {
        host.ClearLog();
        EXPECT_FALSE(Transfer(script));
        const QString text = refusal + ": the driver takes only numbers of 16 bits.";
        EXPECT_THAT(host.Boxes, ElementsAre(text, Failed(), BothStopped));
        EXPECT_THAT(host.Log, Contains(AllOf(Field(&TLogEntry::Msg, text), Field(&TLogEntry::LogType, ltError),
                                             Field(&TLogEntry::MsgNumber, 19))));
    }
}

TEST_F(Download, ABVariantIsRefused) {
    for (const std::string type : {"VR2 VER 2.05B", "VR2 VER 2.05b "}) {
        const sim::Simulator other(Building(type));
        Reach(other);

        EXPECT_FALSE(Transfer("P0100 1"));

        ASSERT_EQ(host.Boxes.size(), 1);
        EXPECT_TRUE(host.Boxes[0].startsWith(R"(Download blocked: connected VR2 reports "VR2 VER 2.05)"));
        EXPECT_THAT(other.writes(), IsEmpty());
    }
}

TEST_F(Download, NothingIsWrittenToAUnitThatIsNotAVR2) {
    // A damper module that took the central unit's address behind a gateway, and central units of other kinds: the
    // image would overwrite their own parameters, and the clock's words their RAM.
    const std::pair<std::string, QString> units[] = {
        {R"({"central": {"type": "KV3"}, "modules": [{"type": "QX2", "address": "00:60"}]})", "QX2 V3.86:"},
        {R"({"central": {"type": "KV2", "type_text": "KV2 VER 1.20", "address": "00:60"}})", "KV2 VER 1.20"},
        {R"({"central": {"type": "KV2", "type_text": "KV2 VER 1.20B", "address": "00:60"}})", "KV2 VER 1.20B"},
    };
    for (const auto& [scenario, reported] : units) {
        SCOPED_TRACE(scenario);
        const sim::Simulator other(sim::parse_scenario(scenario));
        Reach(other);

        EXPECT_FALSE(Transfer("P0100 1"));

        ASSERT_EQ(host.Boxes.size(), 1);
        EXPECT_TRUE(host.Boxes[0].startsWith(R"(Download blocked: the unit at 00:60 reports ")" + reported));
        EXPECT_TRUE(host.Boxes[0].endsWith(
            ", which is not a VR2. A VR2 configuration must not be downloaded to another unit."));
        EXPECT_THAT(other.writes(), IsEmpty());
        EXPECT_FALSE(ChannelIsOpen());
        // Nor is what such a unit holds at the words of the checksum shown as the checksum of a configuration.
        const QString checksum = DescribeUnitChecksum(project.Root());
        EXPECT_TRUE(checksum.startsWith(R"(The unit at 00:60 reports ")" + reported)) << checksum.toStdString();
        EXPECT_TRUE(checksum.endsWith(", which is not a VR2, so it holds no configuration of one."));
    }
    // A unit that cannot say who it is cannot be told from another behind the same port later: the channel does not
    // open.
    const sim::Simulator nameless(sim::parse_scenario(R"({"central": {"type_text": "\r\n"}})"));
    Reach(nameless);
    EXPECT_FALSE(Transfer("P0100 1"));
    ASSERT_EQ(host.Boxes.size(), 2);
    EXPECT_TRUE(host.Boxes.first().startsWith("Failed to open the VUMO communication channel."));
    EXPECT_TRUE(host.Boxes.first().endsWith("Error in protocol communicating on vumo net"));
    EXPECT_EQ(host.Boxes.last(), Failed());
    EXPECT_THAT(nameless.writes(), IsEmpty());
    EXPECT_FALSE(ChannelIsOpen());

    Reach(building);
    EXPECT_TRUE(Transfer("P0100 1"));
}

TEST_F(Download, NothingIsWrittenToAUnitWhoseTypeWasNotRead) {
    // A unit of the B variant whose channel opens only at the second try, or whose type is lost with the connection:
    // the transfer's own channel would open, and its words go into that firmware.
    const std::pair<std::function<void(sim::Simulator&)>, QString> cases[] = {
        {[](sim::Simulator& unit) { unit.central().set_faults({.corrupt_replies = 1}); }, {}},
        {[](sim::Simulator& unit) { unit.set_faults({.drop_at_command = 3}); },
         "Download blocked: the connected VR2 could not be asked for its type, as the connection to it broke, so it "
         "may be of the B-variant. A standard VR2 configuration must not be downloaded to that firmware."},
        {[](sim::Simulator& unit) { unit.central().set_faults({.silent = true}); },
         "Download blocked: the connected VR2 did not answer when asked for its type, so it may be of the B-variant. "
         "A standard VR2 configuration must not be downloaded to that firmware."},
    };
    unit.Timeout = 2000;
    for (const auto& [inflict, blocked] : cases) {
        SCOPED_TRACE(blocked.toStdString());
        sim::Simulator other(Building("VR2 VER 2.05B"));
        inflict(other);
        Reach(other);

        EXPECT_FALSE(Transfer("P0100 1"));

        if (blocked.isEmpty()) {
            ASSERT_EQ(host.Boxes.size(), 2);
            EXPECT_TRUE(host.Boxes.first().startsWith("Failed to open the VUMO communication channel."));
            EXPECT_EQ(host.Boxes.last(), Failed());
        } else {
            EXPECT_THAT(host.Boxes, ElementsAre(blocked));
        }
        EXPECT_THAT(other.writes(), IsEmpty());
        EXPECT_FALSE(ChannelIsOpen());
    }
}

TEST_F(Download, AnUnreachableUnitFailsItAndNothingAfterwards) {
    central.set_plugged(false);
    int value = 0;
    EXPECT_EQ(unit.ReadVumoPar(0, value, false), qUnknown);

    EXPECT_FALSE(Transfer("P0106 0 0"));

    EXPECT_TRUE(host.Boxes.first().startsWith("Failed to open the VUMO communication channel.\nIP: " + unit.IP));
    EXPECT_EQ(host.Boxes.last(), Failed());
    EXPECT_EQ(DescribeUnitChecksum(project.Root()), "Could not contact Central Unit!");

    central.set_plugged(true);
    EXPECT_TRUE(Transfer());
    EXPECT_EQ(TakeWrites(MemType::Ram).size(), 9);
    EXPECT_EQ(DescribeUnitChecksum(project.Root()), "Central Unit does not have a checksum (old version?)");
}

// Only a unit that is not heard at all is one that could not be contacted.
TEST_F(Download, TheChecksumBoxSaysHowFarTheUnitAnswered) {
    unit.Timeout = 2000;
    // The reply to the type enquiry comes back garbled. It is garbled only once the channel's open has been answered,
    // which comes late so that there is time for it, as the open's own reply would be the first to be garbled.
    central.set_faults({.late_replies = 2, .lateness = std::chrono::milliseconds(500)});
    auto box = std::async(std::launch::async, [&] { return DescribeUnitChecksum(project.Root()); });
    ASSERT_TRUE(vumo::test::eventually([&] { return building.commands().size() >= 2; }));
    central.set_faults({.corrupt_replies = 1});
    EXPECT_EQ(box.get(),
              "The Central Unit answered, but its type could not be read from the reply (Data error), so its "
              "checksum was not read.");

    // The reply to the checksum's first word comes back garbled, after the unit has told its type. The replies come
    // late until the channel for the checksum has been opened, so that there is time to garble the next one.
    central.set_faults({.late_replies = 1000, .lateness = std::chrono::milliseconds(300)});
    host.Boxes.clear();
    building.clear_traffic();
    box = std::async(std::launch::async, [&] { return DescribeUnitChecksum(project.Root()); });
    ASSERT_TRUE(vumo::test::eventually([&] { return building.commands().size() >= 5; }));
    central.set_faults({.corrupt_replies = 1});
    EXPECT_EQ(box.get(), "The Central Unit answered when asked for its type, but its checksum could not be read: its "
                         "reply could not be read.");
    // Nor is the unit said not to answer on the way.
    EXPECT_THAT(host.Boxes, ElementsAre("Parameter P0106 could not be read: the unit answered, but its reply could not "
                                        "be read."));
    central.set_faults({});

    // The connection breaks at the checksum's first or second word, after the unit has told its type.
    for (const int command : {6, 7}) {
        SCOPED_TRACE(command);
        building.set_faults({.drop_at_command = command});
        EXPECT_EQ(DescribeUnitChecksum(project.Root()),
                  "The Central Unit answered when asked for its type, but its "
                  "checksum could not be read: the connection to the unit broke.");
    }
    building.set_faults({});
    central.set_faults({.silent = true});
    EXPECT_EQ(DescribeUnitChecksum(project.Root()), "Could not contact Central Unit!");
}

TEST_F(Download, AnAbortLeavesTheUnitStopped) {
    central.write_words(MemType::Eeprom, 64, {1, 1});
    window.OnProgress = [&] { window.Abort = true; };

    EXPECT_FALSE(Transfer("P0100\n1\n2\n3\n4\n"));

    EXPECT_THAT(building.writes(), testing::SizeIs(4));
    EXPECT_THAT(central.read_words(MemType::Eeprom, 64, 2), ElementsAre(0, 0));
    EXPECT_THAT(host.Boxes, ElementsAre(Failed(), BothStopped));
    EXPECT_FALSE(window.Shown || ChannelIsOpen());
}

TEST_F(Download, AFailureAtAnyWriteEndsIt) {
    // Two enable bits off, two words, two enable bits on; each box says what was left switched off, or may have been
    // where the answer to its switch-off was lost.
    const QString lost = "the answer to the write that switches it off was lost.";
    const QStringList left = {
        "The Central Unit may not run its configuration: its user logic may be switched off, as " + lost +
            " Only a completed download switches it on again.",
        "The Central Unit does not run its configuration: its user logic is switched off, as this download left it. "
        "Its smoke task may be switched off too: " +
            lost + " Only a completed download switches them on again.",
        BothStopped,
        BothStopped,
        BothStopped,
        Stopped("smoke task")};
    for (int write = 1; write <= 6; ++write) {
        SCOPED_TRACE(write);
        central.set_faults({.silent_from_write = write});

        EXPECT_FALSE(Transfer("P0106 1 2"));

        EXPECT_EQ(host.Boxes, QStringList({TimeoutBox, Failed(), left.at(write - 1)}));
        EXPECT_FALSE(ChannelIsOpen());
    }
    central.set_faults({});
    EXPECT_EQ(unit.GetConfigChecksum(), 0x0001'0002);
    // The last write that failed was the second enable bit.
    const QString checksum = "Checksum from Central Unit: 00010002\n";
    EXPECT_EQ(DescribeUnitChecksum(project.Root()),
              checksum + "The Central Unit does not run its configuration: its smoke task is switched off, which a "
                         "download does until it ends. This need not be the checksum of a whole configuration.");
    central.write(MemType::Eeprom, 64, 0);
    EXPECT_THAT(DescribeUnitChecksum(project.Root()).toStdString(),
                testing::HasSubstr("its user logic and smoke task are switched off"));
    // The connection drops after the words of the checksum (high, low and high again), at an enable bit: the unit did
    // answer.
    building.set_faults({.drop_at_command = 9});
    EXPECT_EQ(DescribeUnitChecksum(project.Root()),
              checksum + "Whether the Central Unit runs its configuration could not be read. This need not be the "
                         "checksum of a whole configuration.");
    // At the second enable bit (its channel's open, the first bit and then it), what the first one says still stands.
    building.set_faults({.drop_at_command = 12});
    EXPECT_EQ(DescribeUnitChecksum(project.Root()),
              checksum + "The Central Unit does not run its configuration: its user logic is switched off, which a "
                         "download does until it ends. Whether its smoke task is switched off too could not be read. "
                         "This need not be the checksum of a whole configuration.");
    central.write(MemType::Eeprom, 64, 1);
    building.set_faults({.drop_at_command = 12});
    EXPECT_EQ(DescribeUnitChecksum(project.Root()),
              checksum + "Whether the Central Unit runs its configuration could not be read in full: its user logic is "
                         "switched on, and whether its smoke task is switched on too could not be read. This need not "
                         "be the checksum of a whole configuration.");
    central.write(MemType::Eeprom, 64, 0);
    // The smoke configurator clears the checksum before it writes.
    building.set_faults({});
    central.write_words(MemType::Eeprom, 262, {0, 0});
    EXPECT_EQ(DescribeUnitChecksum(project.Root()),
              "Central Unit does not have a checksum (old version?)\nThe Central Unit does not run its configuration: "
              "its user logic and smoke task are switched off, which a download does until it ends.");
}

// The two words of a checksum are read one at a time: where the low word wraps between them, the halves of two values
// would read as a third. A count in them stands in for a writer that replaces the image meanwhile.
TEST_F(Download, TheChecksumIsNeverTheHighWordOfOneValueBesideTheLowWordOfTheNext) {
    const QString prefix = "Checksum from Central Unit: ";
    for (std::uint32_t before = 1; before <= 12; ++before) {
        const std::uint32_t start = 0x20000 - before;
        central.write_words(MemType::Eeprom, 262, {static_cast<bus::Word>(start >> 16), static_cast<bus::Word>(start)});
        central.set_faults({.counting = {{{MemType::Eeprom, 262}, 1}}});
        const QString text = DescribeUnitChecksum(project.Root());
        central.set_faults({});
        ASSERT_TRUE(text.startsWith(prefix)) << text.toStdString();
        const std::uint32_t read = text.mid(prefix.size(), 8).toUInt(nullptr, 16);
        const auto words = central.read_words(MemType::Eeprom, 262, 2);
        const std::uint32_t now = std::uint32_t{words.at(0)} << 16 | words.at(1);
        EXPECT_GE(read, start) << "the unit held " << start << " and more, and this reads " << read;
        EXPECT_LE(read, now);
    }
}

TEST_F(Download, AWordThatTheUnitDidNotTakeEndsItAndIsNamed) {
    struct Case {
        int param;
        bool refused;
        /// Whether the fault comes once the script's words are written, so that it meets the enable bits set again.
        bool atTheEnd;
        QString box;
        QString stopped;
    };
    for (const auto& [param, refused, atTheEnd, box, stopped] : {
             Case{256, true, false, "Parameter P0100 holds another value than the word 0001 written to it",
                  BothStopped},
             Case{257, false, false, "Parameter P0101 holds another value than the word 0002 written to it",
                  BothStopped},
             Case{65, true, true, "Parameter P0041 holds another value than the word 0001 written to it",
                  Stopped("smoke task")},
             Case{64, false, true, "Parameter P0040 holds another value than the word 0001 written to it", BothStopped},
         }) {
        SCOPED_TRACE(param);
        central.write_words(MemType::Eeprom, 64, {1, 1});
        central.write_words(MemType::Eeprom, 256, {7, 7});
        const sim::UnitFaults faults{.protected_words = {{MemType::Eeprom, param}}};
        const auto inflict = [&] {
            central.set_faults(refused ? faults : sim::UnitFaults{.wrong_read_back = faults.protected_words});
        };
        if (!atTheEnd) {
            inflict();
        }
        // The meter first moves once the script's words are written.
        window.OnProgress = [&] {
            if (atTheEnd) {
                inflict();
            }
        };

        EXPECT_FALSE(Transfer("P0100 1 2\nR0100\n{}"));

        central.set_faults({});
        ASSERT_EQ(host.Boxes.size(), 3);
        EXPECT_TRUE(host.Boxes.first().startsWith(box)) << host.Boxes.first().toStdString();
        EXPECT_EQ(host.Boxes.at(1), Failed());
        EXPECT_EQ(host.Boxes.last(), stopped);
        // The unit does not run a configuration of which it holds a part.
        const auto enabled = central.read_words(MemType::Eeprom, 64, 2);
        EXPECT_FALSE(enabled[0] == 1 && enabled[1] == 1);
    }
}

TEST_F(Download, AnEnableWordThatCannotBeReadIsNotWritten) {
    central.write_words(MemType::Eeprom, 64, {0x0111, 0x0221});
    // The meter first moves after the script's only word, so the next command is the read of parameter 64.
    window.OnProgress = [&] { building.set_faults({.drop_at_command = 1}); };

    EXPECT_FALSE(Transfer("P0100 1\nR0100\n{}"));

    EXPECT_THAT(host.Boxes, ElementsAre(TimeoutBox, Failed(), BothStopped));
    EXPECT_THAT(TakeWrites(MemType::Eeprom), ElementsAre("64=110", "65=220", "256=1"));
}

TEST_F(Unit, AMaskedWriteNeedsItsRead) {
    const sim::UnitHandle module = building.module("00:05");
    module.write(MemType::Ram, 300, 0x1234);
    int value = 0;

    EXPECT_EQ(unit.WriteVumoModulePar(0, 5, 300, 0xFFAF, 0x00F0), qGood);
    EXPECT_EQ(unit.ReadVumoModulePar(0, 5, 300, value, true), qGood);
    EXPECT_EQ(value, 0x12A4);

    EXPECT_EQ(unit.ReadVumoModulePar(0, 6, 300, value, true), qDeviceError);
    EXPECT_EQ(unit.WriteVumoModulePar(0, 6, 300, 1, 1), qUnknown);
    EXPECT_EQ(unit.Enquiry(0, 6), "Device Error");
}

TEST_F(Unit, ModulesCanBeSimulatedInItsEeprom) {
    unit.Simulation = true;
    unit.SimulateModulesInVR2_EEPROM = true;
    central.write(MemType::Eeprom, 1288, 0x00F0);
    int value = 0;

    unit.WriteVumoModulePar(61, 5, 8, 0x0003, 0x000F);
    unit.WriteVumoModulePar(61, 5, 8, 0x0003, 0x000F);
    unit.WriteVumoModulePar(0, 60, 300, 0x1234, 0x000F);

    EXPECT_THAT(TakeWrites(MemType::Eeprom), ElementsAre("1288=F3"));
    EXPECT_EQ(central.read(MemType::Ram, 300), 0x1234);
    EXPECT_EQ(unit.ReadVumoModulePar(0, 5, 8, value, true), qGood);
    EXPECT_EQ(value, 0x00F3);
    EXPECT_EQ(unit.Enquiry(0, 5), "");
}

TEST_F(Unit, OnlineItPollsTheActivePointsUntilTheProjectIsClosed) {
    TIOModule& io = project.AddIOModule("N45");
    Wire(Bit(io, "OUT1"), "", {&Bit(io, "IN2")});
    Generate();
    building.module("00:59").write(MemType::Ram, 9, 0x0006);
    unit.RunOnline();
    EXPECT_FALSE(ChannelIsOpen());

    unit.StartOnline();
    unit.RunOnline();

    EXPECT_EQ(Bit(io, "IN2").GetText(colStatus), "1");
    EXPECT_EQ(Bit(io, "IN3").GetText(colStatus), "");
    EXPECT_TRUE(io.GetText(colStatus).startsWith("N45"));
    building.module("00:59").write(MemType::Ram, 9, 0);
    Bit(io, "IN3").Update();
    EXPECT_EQ(Bit(io, "IN3").GetText(colStatus), "1") << "from the cache of the last poll";

    project.Root().BeforeCloseAll();

    EXPECT_THAT(TakeWrites(MemType::Ram), ElementsAre("64=0"));
    EXPECT_FALSE(unit.Online || unit.RunningOnline || ChannelIsOpen());
    EXPECT_EQ(Bit(io, "IN2").GetQuality(), qUnknown);
}

TEST_F(Unit, ThePollGivesUpOnAChannelThatDoesNotOpen) {
    central.set_plugged(false);
    unit.StartOnline();
    unit.RunOnline();
    central.set_plugged(true);
    unit.RunOnline();
    EXPECT_EQ(host.Boxes.size(), 1);
    EXPECT_FALSE(ChannelIsOpen());

    unit.StopOnline();
    unit.StartOnline();
    unit.RunOnline();
    EXPECT_TRUE(ChannelIsOpen());
    unit.StopOnline();
}

TEST_F(Download, GoesToTheAddressOfNowEvenWhileAChannelIsOpen) {
    unit.Enquiry(0, 5);
    const sim::Simulator other(Building());
    Reach(other);

    EXPECT_TRUE(Transfer("P0100 1234"));

    EXPECT_EQ(other.central().read(MemType::Eeprom, 256), 0x1234);
    EXPECT_THAT(building.writes(), IsEmpty());
}

} // namespace
} // namespace vumo::editor::test
