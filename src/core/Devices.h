#pragma once
// The till's two devices: the customer pole display, which shows the running total, and the
// cash drawer, kicked open through the receipt printer's port. Both sit behind small
// interfaces so that the till's tests can use fakes; the real ones write to the device file
// named in the settings (钱箱接口, 客显接口). Port speed and the like are the system's settings
// of that device.
#include <QByteArray>
#include <QString>
#include <functional>

namespace core {

class CustomerDisplay {
public:
    virtual ~CustomerDisplay() = default;
    // Shows an amount ("87.12"). Failures are not reported: the display only informs.
    virtual void showTotal(const QString &amountText) = 0;
};

class CashDrawer {
public:
    virtual ~CashDrawer() = default;
    // Sends the pulse. Returns the message to show the cashier, or "" when it went out or no
    // drawer is configured.
    virtual QString open() = 0;
};

// ESC "Q" "A" amount CR, then ESC "s" "2" (select the "total" indicator).
QByteArray customerDisplayBytes(const QString &amountText);
// ESC "p" 0 60 255: the printer-driven drawer-kick pulse.
QByteArray cashDrawerPulse();

// Writes the bytes to a character device (serial port, USB printer port, terminal) and closes
// it again. Anything that is not a character device is refused, so that a mistyped setting
// can never write into one of the shop's files. Returns "" or the system's error text.
QString writeToDevice(const QString &devicePath, const QByteArray &bytes);

// The real devices; the port is read at each use, so a changed setting applies at once.
class DeviceFileDisplay : public CustomerDisplay {
public:
    explicit DeviceFileDisplay(std::function<QString()> port) : port_(std::move(port)) {}
    void showTotal(const QString &amountText) override;

private:
    std::function<QString()> port_;
};

class DeviceFileDrawer : public CashDrawer {
public:
    explicit DeviceFileDrawer(std::function<QString()> port) : port_(std::move(port)) {}
    QString open() override;

private:
    std::function<QString()> port_;
};

} // namespace core
