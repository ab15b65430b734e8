#include <QClipboard>
#include <QGuiApplication>

#include "fieldapp/app/tests/support/scripted_window.hpp"

namespace vumo::field {
namespace {

using namespace std::chrono_literals;

const QPoint emptySpot(1000, 400);

class Controls : public ScriptedWindow {
protected:
    /// Shows the controls in a column. They may tell the test what happens with `note(...)`.
    void show(const QString& controls) {
        root_ = &ui.showOnly(R"(Item { id: root; property string log; function note(text) { log += `${text};` }
                                       Column { x: 20; y: 20; spacing: 10; )" +
                             controls + "} }");
    }

    QString takeNotes() {
        const QString notes = root_->property("log").toString();
        root_->setProperty("log", "");
        return notes;
    }

    bool flag(const QString& label, const char* name) { return ui.item(label).property(name).toBool(); }
    QStringList options() { return ui.find("optionList") ? ui.texts(ui.find("optionList")) : QStringList(); }

private:
    QQuickItem* root_ = nullptr;
};

TEST_F(Controls, ButtonsObeyMouseAndKeysUnlessDisabled) {
    show(R"(StandardTextButton { text: "One"; outlined: true; onClicked: root.note(1) }
            StandardTextButton { text: "Two"; filled: true; enabled: false; onClicked: root.note(2) }
            StandardIconButton { objectName: "off"; icon: "edit"; tooltip: "Why not"; enabled: false }
            StandardTextButton { text: "Three"; onClicked: root.note(3) })");
    ui.click("Two");
    ui.drag(ui.centerOf(ui.item("One")), emptySpot);
    EXPECT_EQ(takeNotes(), "");

    ui.doubleClick("One");
    EXPECT_EQ(takeNotes(), "1;1;");
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Tab, Qt::Key_Space}) {
        ui.press(key);
    }
    EXPECT_EQ(takeNotes(), "1;3;");
    EXPECT_EQ(tooltipOf("off"), "Why not");
}

TEST_F(Controls, AnIconButtonHoldsTheKeyboardWhilePressedAndTheCloseButtonNever) {
    show(R"(StandardTextField { width: 200; label: "Name"; onFocusLost: root.note("left") }
            StandardIconButton { objectName: "icon"; icon: "edit"; onClicked: root.note("icon " + activeFocus) }
            Item { width: 40; height: 40; CloseModalButton { onClicked: root.note("close") } })");
    // The field beside it is left as the button is touched, and the button has let go when it acts.
    ui.click("Name");
    QPoint point = ui.pressOn("icon");
    EXPECT_TRUE(ui.item("icon").hasActiveFocus());
    EXPECT_EQ(takeNotes(), "left;");
    ui.release(point);
    EXPECT_FALSE(ui.item("icon").hasActiveFocus());
    EXPECT_EQ(takeNotes(), "icon false;");

    // A press dragged off lets go as well, and does nothing.
    ui.pressOn("icon");
    EXPECT_TRUE(ui.item("icon").hasActiveFocus());
    ui.hover(emptySpot);
    ui.release(emptySpot);
    EXPECT_FALSE(ui.item("icon").hasActiveFocus());

    point = ui.pressOn("closeModal");
    EXPECT_FALSE(ui.item("closeModal").hasActiveFocus());
    ui.release(point);
    EXPECT_EQ(takeNotes(), "close;");
}

TEST_F(Controls, ChoicesAskTheirOwnerAndKeepItsValue) {
    show(R"(StandardCheckbox { label: "Box"; checked: true; onToggled: value => root.note(value) }
            StandardRadio { label: "Ring"; checked: true; tooltip: "Round"; onClicked: root.note("ring") }
            StandardSwitch { objectName: "switch"; onToggled: value => root.note(value) }
            StandardDropdownButton { label: "Rate"; helpText: "4800 is default"; entries: [300, 4800, 9600]; value: 4800
                                     onPicked: value => root.note(value + 1) })");
    for (const char* label : {"Box", "Box", "Ring", "switch"}) {
        ui.click(label);
    }
    EXPECT_EQ(takeNotes(), "false;false;ring;true;");
    EXPECT_EQ(tooltipOf("Ring"), "Round");

    ui.click("Rate");
    EXPECT_EQ(options(), QStringList({"300", "4800", "9600"}));
    ui.screenshot("choices");
    ui.click("300");
    ui.press(Qt::Key_Space);
    ui.press(Qt::Key_Down);
    ui.press(Qt::Key_Return);
    EXPECT_EQ(takeNotes(), "301;9601;");

    // The click that dismisses the list reaches nothing else.
    ui.click("Rate");
    ui.click("Box");
    EXPECT_EQ(options(), QStringList());
    EXPECT_EQ(takeNotes(), "");
}

TEST_F(Controls, TextFieldShapesSuggestsAndStaysBoundToItsOwner) {
    show(R"(StandardTextField { objectName: "field"; property string held; width: 300; label: "IP Address"; text: held
                                helpText: "Default"; formatter: IpAddressFormatter {}
                                suggestions: ["172.16.0.9", "10.0.0.5"]
                                onEdited: text => { held = text; root.note(text) }
                                onSubmitted: text => root.note("enter " + text)
                                onFocusLost: root.note("left") })");
    QQuickItem& field = ui.item("field");
    ui.click("IP Address");
    ui.type("10");
    EXPECT_EQ(options(), QStringList({"172.16.0.9", "10.0.0.5"}));
    ui.screenshot("text-field");
    ui.type("5");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(options(), QStringList({"10.0.0.5"}));
    EXPECT_EQ(takeNotes(), "1;10;105;enter 105;");

    ui.click("10.0.0.5");
    EXPECT_EQ(takeNotes(), "10.0.0.5;");
    EXPECT_EQ(options(), QStringList());

    ui.press(Qt::Key_A, Qt::ControlModifier);
    ui.type("192x.168.1.1");
    EXPECT_EQ(field.property("held").toString(), "192.168.1.1");
    takeNotes();
    ui.click(emptySpot);
    EXPECT_EQ(takeNotes(), "left;");

    field.setProperty("held", "1.2.3.4");
    field.setProperty("errorText", "* Wrong");
    EXPECT_EQ(ui.texts(&field), QStringList({"IP Address", "* Wrong", "1.2.3.4"}));
    EXPECT_EQ(field.height(), 69);
    ui.click("1.2.3.4");
    ui.press(Qt::Key_Escape);
    EXPECT_EQ(takeNotes(), "left;");
}

TEST_F(Controls, NumberPickerReportsWhatIsTypedOrChosen) {
    show(R"(Row {
        TypeableSingleNumberPicker { objectName: "group"; numbers: [0, 61, 62, 63]; disabledNumbers: [63]; selectedNumber: 0
                                     advanceOnSubmit: true; onReported: n => { selectedNumber = n; root.note("g" + n) } }
        TypeableSingleNumberPicker { objectName: "station"; numbers: Array.from({length: 63}, (_, i) => i + 1); large: true
                                     hideInitialError: true; onReported: n => { selectedNumber = n; root.note("s" + n) }
                                     onEnterPressed: root.note("enter") } })");
    EXPECT_FALSE(flag("station", "showsError"));
    ui.click("group");
    ui.type("61:5");
    ui.screenshot("number-picker");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(takeNotes(), "g61;s5;s5;enter;");
    EXPECT_EQ(ui.texts(), QStringList({"61", "05"}));

    // A wrong number keeps the focus, and Escape commits it all the same.
    ui.click("group");
    ui.click("63");
    ui.type("7:");
    EXPECT_TRUE(flag("group", "showsError"));
    EXPECT_EQ(takeNotes(), "");
    ui.press(Qt::Key_Escape);
    EXPECT_EQ(takeNotes(), "g7;");
    EXPECT_EQ(ui.texts(), QStringList({"07", "05"}));

    ui.click("group");
    ui.click("62");
    EXPECT_FALSE(flag("group", "showsError"));
    ui.press(Qt::Key_Backspace);
    ui.click(emptySpot);
    EXPECT_EQ(takeNotes(), "g62;g62;s-1;");
    EXPECT_TRUE(flag("station", "showsError"));

    ui.item("group").setProperty("disabledNumbers", QVariant::fromValue(QList{62}));
    EXPECT_TRUE(flag("group", "showsError"));
}

TEST_F(Controls, AFieldThatWasDisabledDoesNotOpenItsListAgain) {
    show(R"(StandardTextField { objectName: "text"; width: 200; suggestions: ["10.0.0.5"] }
            TypeableSingleNumberPicker { objectName: "number"; numbers: [1] })");
    for (const auto& [field, list] : {std::pair{"text", "optionList"}, {"number", "numberList"}}) {
        ui.click(field);
        ASSERT_TRUE(ui.shows(list));
        ui.item(field).setEnabled(false);
        ui.item(field).setEnabled(true);
        ui.settle();
        EXPECT_FALSE(ui.find(list)) << list;
    }
}

TEST_F(Controls, FollowerOpensUpwardsWhereThereIsNoRoomBelow) {
    ui.showOnly(
        R"(Item { TypeableSingleNumberPicker { objectName: "low"; x: 40; y: 700; numbers: [1]; autofocus: true } })");
    const QRectF list = ui.boundsOf(ui.item("numberList"));
    EXPECT_EQ(list.bottomLeft(), QPointF(40, 700));
}

TEST_F(Controls, TooltipWaitsForARestingCursorAndStaysInTheWindow) {
    ui.showOnly(
        R"(Item { Item { anchors.fill: parent; anchors.topMargin: 50; CursorPositionTooltip { text: "Hint" } } })");
    for (int x = 100; x < 200; x += 25) {
        ui.hover(QPoint(x, 100));
        app.clock.advance(200ms);
    }
    EXPECT_EQ(ui.tooltip(), "");
    ui.hover(QPoint(180, 100));
    app.clock.advance(100ms);
    ui.hover(QPoint(400, 400));
    EXPECT_EQ(ui.boundsOf(ui.item("tooltip")).topLeft(), QPointF(192, 124));
    ui.hover(QPoint(400, 10));
    EXPECT_EQ(ui.tooltip(), "");

    ui.hover(QPoint(1330, 735));
    app.clock.advance(300ms);
    EXPECT_EQ(ui.boundsOf(ui.item("tooltip")).bottomRight(), QPointF(1338, 743));
}

TEST_F(Controls, CoveredScreenTakesNoClickHoverWheelOrTab) {
    ui.showOnly(R"(Item { BaseScreenOverlayWrapper { objectName: "wrapper"; show: true
        overlay: OverlayCard { StandardTextButton { objectName: "above"; text: "Above" } }
        ScrollArea { objectName: "area"; anchors.fill: parent; contentHeight: 2000
            StandardTextButton { text: "Below"; onClicked: text = "Clicked"; CursorPositionTooltip { text: "Hint" } } } } })");
    ui.click("Below");
    EXPECT_EQ(tooltipOf("Below"), "");
    ui.wheel(emptySpot, 1);
    EXPECT_EQ(ui.item("area").property("contentY").toInt(), 0);
    ui.press(Qt::Key_Tab);
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(ui.item("above").hasActiveFocus());

    ui.item("wrapper").setProperty("show", false);
    EXPECT_EQ(tooltipOf("Below"), "Hint");
    ui.wheel(emptySpot, 1);
    EXPECT_GT(ui.item("area").property("contentY").toInt(), 0);
}

TEST_F(Controls, SelectableTextIsNoMarkupAndCanBeCopied) {
    show(R"(SelectableText { text: "<b>bold</b>" })");
    ui.click("<b>bold</b>", Qt::RightButton);
    ui.click("Select all");
    ui.click("<b>bold</b>", Qt::RightButton);
    ui.hover("Copy");
    ui.screenshot("context-menu");
    ui.click("Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "<b>bold</b>");
}

TEST_F(Controls, EveryStatusFlagHasAnIconOfItsOwn) {
    const QStringList flags{"standBy",         "fireState",     "functionTest",     "sdStandBy",
                            "sdSmokeDetected", "sdCableBreak",  "sdCableBreakPrev", "sdServiceRequest",
                            "overTemperature", "damper1Open",   "damper1Closed",    "damper1Error",
                            "damper2Open",     "damper2Closed", "damper2Error"};
    show(QString(R"(Row { Repeater { model: ["%1"]; Icon { required property string modelData
                                                           objectName: modelData; name: "status/" + modelData; size: 30 } } }
                    Row { spacing: 10; StandardProgressIndicator { progress: 0.425 } StandardProgressIndicator {} })")
             .arg(flags.join("\", \"")));
    ui.screenshot("status-icons");
    const QImage picture = ui.window.grabWindow();
    QList<QImage> seen{picture.copy(QRect(emptySpot, QSize(30, 30)))};
    for (const QString& name : flags) {
        const QImage icon = picture.copy(ui.boundsOf(ui.item(name)).toRect());
        EXPECT_FALSE(seen.contains(icon)) << name.toStdString();
        seen += icon;
    }
    EXPECT_TRUE(ui.shows("42.5%"));
}

} // namespace
} // namespace vumo::field
