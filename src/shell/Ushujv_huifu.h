#pragma once
// "系统" → "数据恢复": choose a backup, see what it holds, confirm twice; the current data is
// backed up first and the backup is put in place whole. The program then has to start again.
#include "core/Backup.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace db {
class TDM;
}

namespace ui {
using namespace db;
using namespace core;

class TFshujv_huifu : public QDialog {
    Q_OBJECT
public:
    explicit TFshujv_huifu(TDM &dm, QWidget *parent = nullptr);
    ~TFshujv_huifu() override;

signals:
    // The data has been restored: the program must start again to show it.
    void restored();

protected:
    void showEvent(QShowEvent *e) override;

public slots:
    // Lists the backups of the folder box, newest first.
    void listBackups();
    // Puts the chosen backup into a temporary copy, checks it and shows what it holds.
    void checkChosen();
    void restore();

private:
    void forgetChecked();

    TDM &dm_;
    QLineEdit *folder_;
    QListWidget *list_;
    QLabel *contents_;
    QPushButton *restore_;
    std::unique_ptr<PreparedRestore> prepared_;
};

} // namespace ui
