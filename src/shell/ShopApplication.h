#pragma once
// The program's QApplication: an error of the program's own family that escapes a screen's
// handler (a figure no screen expected to be unreadable, say) is shown as a message, and the
// program carries on instead of ending.
#include <QApplication>

namespace ui {

class ShopApplication : public QApplication {
public:
    ShopApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace ui
