#pragma once
// "系统" → "数据备份": a backup of the shop's data now, into a folder the person chooses, and the
// number of automatic backups kept.
#include "core/Backup.h"

#include <QDialog>

class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
namespace db {
class TDM;
}

namespace ui {
using namespace db;
using namespace core;

// The progress of long backup work in a window of its own with a 取消 button; a part that
// cannot be told turns the bar into a busy bar. The window goes with the returned object.
class BackupProgressWindow {
public:
    BackupProgressWindow(QWidget *parent, const QString &text);
    ~BackupProgressWindow();
    BackupProgress progress();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A folder box with a "选择…" button beside it, for the backup and the restore screens.
QLineEdit *addFolderRow(QWidget *dialog, QFormLayout *form, const QString &caption);

class TFshujv_beifen : public QDialog {
    Q_OBJECT
public:
    explicit TFshujv_beifen(TDM &dm, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *e) override;

public slots:
    void backUp();

private:
    // The settings as the boxes show them, saved to sz.ini; false when they could not be.
    bool saveSettings();

    TDM &dm_;
    QLineEdit *folder_;
    QSpinBox *keep_;
    QLabel *result_;
};

} // namespace ui
