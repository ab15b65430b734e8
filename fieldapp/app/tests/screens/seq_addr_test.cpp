#include <QDateTime>

#include "fieldapp/app/tests/support/scripted_window.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

class SeqAddr : public ScriptedWindow {
protected:
    SeqAddr() {
        app.connect();
        app.states.navigation.navigateTo(Screen::seqAddr);
    }

    void moduleTakes(Address address, const BusResult<DeviceRecord>& device = DeviceRecord{KnownDeviceType::qx2},
                     std::optional<VumoCommunicationError> unconfirmed = std::nullopt) {
        const auto now = app.clock.now();
        app.receive(ModuleAddressedResponse{{address.group, address.station, device, now, now, now, unconfirmed}});
    }

    QString explanation() { return ui.item("seqAddrText").property("text").toString().remove("<b>").remove("</b>"); }

    /// The name of the animation that plays; empty for none.
    QString animation() {
        const auto drawings = ui.item("seqAddrPicture").childItems();
        return drawings.isEmpty() ? QString() : QString(drawings.first()->metaObject()->className()).section('_', 0, 0);
    }
};

TEST_F(SeqAddr, TheArrowsWalkThroughTheAddressesThatModulesMayHave) {
    const std::pair<Address, Address> neighbours[]{{{0, 1}, {0, 2}}, {{0, 59}, {61, 1}}, {{62, 59}, {63, 1}}};
    for (const auto& [before, after] : neighbours) {
        app.controller.setSeqAddrAddress(before);
        ui.click("⮞");
        EXPECT_EQ(app.state.seqAddrAddress(), after);
        ui.click("⮜");
        EXPECT_EQ(app.state.seqAddrAddress(), before);
    }
    app.controller.setSeqAddrAddress({63, 59});
    EXPECT_FALSE(ui.item("⮞").isEnabled());
    app.controller.setSeqAddrAddress({0, 1});
    EXPECT_FALSE(ui.item("⮜").isEnabled());

    for (const auto& [field, text] : {std::pair{"group", "5"}, {"station", "60"}}) {
        ui.click(field);
        ui.type(text);
        ui.press(Qt::Key_Escape);
        EXPECT_EQ(app.state.seqAddrAddress(), (Address{0, 1}));
        EXPECT_TRUE(ui.item(field).property("showsError").toBool());
    }
    ui.click("⮞");
    EXPECT_FALSE(ui.item("group").property("showsError").toBool());

    app.controller.startSearch({0, 1}, {0, 2});
    EXPECT_FALSE(ui.item("⮞").isEnabled());
    EXPECT_FALSE(ui.item("Start").isEnabled());
}

TEST_F(SeqAddr, ARunExplainsItsPhasesAndListsItsModules) {
    EXPECT_TRUE(explanation().startsWith("Choose the desired start address"));
    EXPECT_FALSE(ui.find("moduleTable"));
    ui.click("group");
    ui.type("61:05");
    ui.press(Qt::Key_Return);
    ui.click("Start");
    EXPECT_EQ(app.takeSent<SeqAddrRequest>().at(0).address, (Address{61, 5}));
    app.clock.advance(3119ms);
    EXPECT_EQ(animation(), "AddressingStartAnimation");
    app.clock.advance(1ms);
    EXPECT_EQ(animation(), "WaitingAnimation");
    EXPECT_TRUE(explanation().contains("to take address 61:05, or"));

    // The second module gets the full time too.
    moduleTakes({61, 5});
    app.clock.advance(4s);
    moduleTakes({61, 2}, std::unexpected(VumoCommunicationError::invalidReply));
    app.clock.advance(4319ms);
    EXPECT_EQ(animation(), "") << "only a module that answers alone at its address is a success";
    EXPECT_EQ(explanation(), "A module took 61:02, but its answer there could not be read: Invalid module reply");
    EXPECT_LT(ui.centerOf(ui.item("61 : 02")).y(), ui.centerOf(ui.item("61 : 05")).y());
    EXPECT_TRUE(ui.shows("Invalid module reply"));
    ui.resize(MainWindow::smallestSize);
    ui.screenshot("addressing");
    app.clock.advance(1ms);
    EXPECT_EQ(animation(), "WaitingAnimation");

    app.takeSent<UpdateSeqAddrRequest>();
    ui.click("⮞");
    EXPECT_EQ(app.takeSent<UpdateSeqAddrRequest>().at(0).address, (Address{61, 4}));
    app.receive(SeqAddrSearchResponse{ModuleIdentifier::at({61, 5}), std::unexpected(VumoCommunicationError::silent)});
    EXPECT_TRUE(ui.lacks("61 : 05"));
}

TEST_F(SeqAddr, TellsWhichAddressesWereSkippedAndThatAShortedBusAddressesNothing) {
    ui.click("Start");
    app.clock.advance(3120ms);
    for (const Address taken : {Address{0, 1}, {0, 2}, {0, 3}, {0, 5}}) {
        app.receive(SeqAddrSkippedResponse{taken});
    }
    EXPECT_EQ(ui.item("seqAddrSkipped").property("text"), "Skipped, since modules answer there: 00:01–00:03, 00:05");
    moduleTakes({0, 4}, std::unexpected(VumoCommunicationError::doubleAddressing));
    EXPECT_EQ(explanation(), "A module took 00:04, but another module answers there too.");

    app.receive(CentralUnitInfoResponse{{.boolFields = {{CentralUnitField::shortedToGround, true}}}});
    const auto readAt = QDateTime::fromSecsSinceEpoch(std::chrono::system_clock::to_time_t(app.clock.now()));
    EXPECT_EQ(explanation(),
              "VUMO bus shorted to ground (G0). No module can take an address until the short circuit is cleared.");
    EXPECT_EQ(animation(), "");
    app.clock.advance(5s);
    EXPECT_TRUE(explanation().startsWith("VUMO bus shorted")) << "until it is cleared";
    // Nor do polls that could not read the bus status clear it.
    app.receive(CentralUnitStatusResponse{});
    app.clock.advance(1s);
    app.receive(CentralUnitStatusResponse{});
    // Told as the last read, not as what the unit reports now.
    const auto lastRead = "VUMO bus shorted to ground (G0) (last read at " + readAt.toString("HH:mm:ss") + ")";
    EXPECT_EQ(explanation(), lastRead + ". No module can take an address until the short circuit is cleared.");
    EXPECT_EQ(animation(), "");
    EXPECT_TRUE(ui.shows(lastRead));
    app.receive(CentralUnitStatusResponse{{{CentralUnitField::shortedToGround, false}}});
    EXPECT_EQ(animation(), "WaitingAnimation");

    // A bus that no telegram reaches, which the central unit does not report as a short.
    app.receive(SeqAddrBusFaultResponse{VumoCommunicationError::failedSending});
    EXPECT_EQ(explanation(), "Sending error (no echo): the bus carries no telegram. No module can take an address "
                             "until it does.");
    EXPECT_TRUE(ui.shows("Sequential addressing: the bus carries no telegram  |  Sending error (no echo)"));
    app.receive(SeqAddrBusFaultResponse{});
    EXPECT_EQ(animation(), "WaitingAnimation");
    EXPECT_TRUE(ui.shows("Sequentially addressing:  Modules addressed: 0"));

    // A serial line on which nothing answers any more, which no central unit reports.
    app.receive(SeqAddrBusFaultResponse{VumoCommunicationError::silent});
    EXPECT_EQ(explanation(), "Nothing answers on the serial line, as on a shorted bus. No module can take an address "
                             "until it does.");
    EXPECT_TRUE(ui.shows("Sequential addressing: nothing answers on the serial line, as on a shorted bus"));
    app.receive(SeqAddrBusFaultResponse{});
    EXPECT_EQ(animation(), "WaitingAnimation");

    // The way to the bus lost, as with the serial adapter pulled.
    app.receive(SeqAddrBusFaultResponse{VumoCommunicationError::centralUnreachable});
    EXPECT_EQ(explanation(), "Central unreachable: no telegram reaches the bus. No module can take an address until "
                             "it does.");
    EXPECT_TRUE(ui.shows("Sequential addressing: no telegram reaches the bus  |  Central unreachable"));
    app.receive(SeqAddrBusFaultResponse{});
    EXPECT_EQ(animation(), "WaitingAnimation");
    // The next window opens under the pointer, which must not rest on its button already.
    ui.hover("seqAddrText");
}

TEST_F(SeqAddr, AModuleThatCouldNotBeAskedIsNotSaidToBeSilent) {
    app.receive(DisconnectedResponse{});
    app.connect(SerialConnectionConfig{"/dev/ttyUSB0", 4800});
    ui.click("Start");
    app.clock.advance(3120ms);
    moduleTakes({0, 4}, std::unexpected(VumoCommunicationError::centralUnreachable));
    EXPECT_EQ(explanation(),
              "A module took 00:04, but whether it answers there could not be checked: Serial adapter unreachable");

    // Nor is one that answers there, but could not be told that it took the address, said to be addressed.
    app.clock.advance(5s);
    moduleTakes({0, 5}, DeviceRecord{KnownDeviceType::qx2}, VumoCommunicationError::silent);
    EXPECT_EQ(explanation(),
              "A module took 00:05, but whether it took the confirmation of its address is not known: Silent Error");
    EXPECT_EQ(animation(), "");
    ui.screenshot("addressing-unconfirmed");

    // A repeat of the confirmation that it took, and one that it stored wrong, change what is said.
    app.receive(SeqAddrConfirmationResponse{{0, 5}, std::nullopt});
    EXPECT_EQ(explanation(), "Module successfully addressed: 00:05");
    ui.screenshot("addressing-confirmed-by-a-repeat");
    app.receive(SeqAddrConfirmationResponse{{0, 5}, VumoCommunicationError::invalidValue});
    EXPECT_EQ(explanation(), "A module took 00:05, but it did not take the confirmation of its address.");
    ui.hover("seqAddrText");
}

TEST_F(SeqAddr, TheRowOfAModuleThatDidNotTakeItsConfirmationSaysSoUntilItDoes) {
    ui.click("Start");
    app.clock.advance(3120ms);
    moduleTakes({0, 5}, DeviceRecord{KnownDeviceType::qx2}, VumoCommunicationError::invalidValue);
    app.clock.advance(1s);
    moduleTakes({0, 6});
    EXPECT_EQ(tooltipOf("00 : 05 (i)"),
              "This module took its address, but it did not take the confirmation of its address.");
    EXPECT_TRUE(ui.shows("00 : 06"));

    // A question there that the shorted bus did not carry hides nothing of what was found.
    app.receive(
        SeqAddrSearchResponse{ModuleIdentifier::at({0, 5}), std::unexpected(VumoCommunicationError::busShorted)});
    EXPECT_TRUE(ui.shows("00 : 05 (i)"));
    EXPECT_TRUE(ui.lacks("Bus Short Circuit Error"));
    EXPECT_TRUE(ui.shows("Sequentially addressing:  Modules addressed: 1  |  Not confirmed: 1"));
    ui.screenshot("addressing-row-unconfirmed");

    app.receive(SeqAddrConfirmationResponse{{0, 5}, VumoCommunicationError::silent});
    EXPECT_EQ(tooltipOf("00 : 05 (i)"), "This module took its address, but whether it took the confirmation of its "
                                        "address is not known: Silent Error");
    app.receive(SeqAddrConfirmationResponse{{0, 5}, std::nullopt});
    EXPECT_TRUE(ui.shows("00 : 05"));
    EXPECT_TRUE(ui.lacks("00 : 05 (i)"));
    ui.hover("seqAddrText");
}

TEST_F(SeqAddr, AModuleThatNoLongerAnswersAloneWhereItWentIsNoSuccess) {
    ui.click("Start");
    app.clock.advance(3120ms);
    moduleTakes({0, 5});
    EXPECT_EQ(explanation(), "Module successfully addressed: 00:05");
    app.clock.advance(1s);
    app.receive(
        SeqAddrSearchResponse{ModuleIdentifier::at({0, 5}), std::unexpected(VumoCommunicationError::doubleAddressing)});
    EXPECT_EQ(explanation(), "A module took 00:05, but another module answers there too.");
    EXPECT_TRUE(ui.shows("Sequentially addressing:  Modules addressed: 0"));
    ui.screenshot("addressing-double-after-success");

    moduleTakes({0, 6});
    app.receive(SeqAddrSearchResponse{ModuleIdentifier::at({0, 6}), std::unexpected(VumoCommunicationError::silent)});
    EXPECT_EQ(explanation(), "A module took 00:06, but it does not answer there: Silent Error");
    ui.hover("seqAddrText");
}

TEST_F(SeqAddr, AfterAStopNothingBlinksAndStartWaitsFiveSeconds) {
    ui.click("Start");
    moduleTakes({0, 1});
    ui.click("seqAddrButton");
    EXPECT_FALSE(ui.item("seqAddrButton").isEnabled());
    app.receive(SeqAddrFinishedResponse{});

    // The wait outlasts a visit to another screen.
    EXPECT_EQ(tooltipOf("Start"), "You need to wait a few seconds before starting another addressing.");
    app.states.navigation.navigateTo(Screen::settings);
    app.states.navigation.navigateTo(Screen::seqAddr);
    app.controller.setSeqAddrAddress({0, 9});
    EXPECT_EQ(explanation(), "Module successfully addressed: 00:01");
    app.clock.advance(3999ms);
    EXPECT_FALSE(ui.item("Start").isEnabled());
    app.clock.advance(1ms);
    EXPECT_TRUE(ui.item("Start").isEnabled());

    app.clock.advance(1s);
    EXPECT_EQ(animation(), "");
    EXPECT_TRUE(ui.shows("00 : 01"));
}

} // namespace
} // namespace vumo::field
