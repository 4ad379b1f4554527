#pragma once
#include <QDialog>

namespace core {
struct OperatorContext;
}

namespace ui {
using namespace core;

// The About box: version, program title and the vendor's details.
class Tabout : public QDialog {
    Q_OBJECT
public:
    explicit Tabout(const OperatorContext &ctx, QWidget *parent = nullptr);
};

} // namespace ui
