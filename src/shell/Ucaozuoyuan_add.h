#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
namespace db {
class TDM;
}

namespace ui {
using namespace db;

// The operator editor: a new operator, or name, password and branch of an existing one.
class Tcaozuoyuan_add : public QDialog {
    Q_OBJECT
public:
    // `id` < 0: add mode; otherwise edit mode for that operator.
    Tcaozuoyuan_add(TDM &dm, qint64 id, QWidget *parent = nullptr);
    bool editMode() const { return id_ >= 0; }

public slots:
    void Button1Click();

private:
    void load();
    TDM &dm_;
    qint64 id_;
    QLineEdit *user_, *password_, *repeat_;
    QComboBox *branch_;
};

} // namespace ui
