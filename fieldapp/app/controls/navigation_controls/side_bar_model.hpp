#pragma once

#include "fieldapp/app/window/view_model.hpp"

namespace vumo::field {

/// When the side bar is expanded, and what its entries do.
class SideBarModel : public vumo::field::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY changed)
    Q_PROPERTY(Entry currentEntry READ currentEntry NOTIFY changed)
    Q_PROPERTY(bool modbusHelperOpen READ modbusHelperOpen NOTIFY changed)
    Q_PROPERTY(bool smokeConfiguratorOpen READ smokeConfiguratorOpen NOTIFY changed)

public:
    /// `Screen`, in the form that QML can name.
    enum Entry { Connect, Search, SeqAddr, Settings, Info };
    Q_ENUM(Entry)

    bool isExpanded() const { return isExpanded_; }
    Entry currentEntry() const;
    bool modbusHelperOpen() const;
    bool smokeConfiguratorOpen() const;

    /// The pointer has come: the bar expands if it stays.
    Q_INVOKABLE void open();
    Q_INVOKABLE void close();
    /// Goes to the screen of an `Entry`. A click on a label collapses the bar; one on an icon puts its expansion off.
    Q_INVOKABLE void press(int entry, bool isPointerInStrip);
    Q_INVOKABLE void openModbusHelper();
    Q_INVOKABLE void openSmokeConfigurator();

private:
    void start() override;

    bool isExpanded_ = false;
    Clock::Timer openTimer_;
};

} // namespace vumo::field
