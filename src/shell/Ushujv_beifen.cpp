#include "shell/Ushujv_beifen.h"

#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

namespace ui {

struct BackupProgressWindow::Impl {
    QProgressDialog dialog;
    Impl(QWidget *parent, const QString &text) : dialog(text, QStringLiteral("取消"), 0, 100, parent) {}
};

BackupProgressWindow::BackupProgressWindow(QWidget *parent, const QString &text)
    : d(std::make_unique<Impl>(parent, text))
{
    d->dialog.setObjectName(QStringLiteral("BackupProgress"));
    d->dialog.setWindowModality(Qt::WindowModal);
    d->dialog.setMinimumDuration(300);
    d->dialog.setValue(0);
}

BackupProgressWindow::~BackupProgressWindow() = default;

BackupProgress BackupProgressWindow::progress()
{
    return [this](int percent) {
        if (percent < 0)
            d->dialog.setRange(0, 0);
        else
            d->dialog.setValue(percent);
        QApplication::processEvents();
        return !d->dialog.wasCanceled();
    };
}

QLineEdit *addFolderRow(QWidget *dialog, QFormLayout *form, const QString &caption)
{
    auto *row = new QHBoxLayout;
    auto *edit = new QLineEdit(dialog);
    edit->setObjectName(QStringLiteral("EditFolder"));
    edit->setMinimumWidth(360);
    auto *choose = new QPushButton(QStringLiteral("选择…"), dialog);
    choose->setObjectName(QStringLiteral("ButtonChoose"));
    row->addWidget(edit, 1);
    row->addWidget(choose);
    form->addRow(caption, row);
    QObject::connect(choose, &QPushButton::clicked, dialog, [dialog, edit] {
        const QString dir =
            QFileDialog::getExistingDirectory(dialog, QStringLiteral("选择备份文件夹"), edit->text());
        if (!dir.isEmpty())
            edit->setText(QDir::toNativeSeparators(dir));
    });
    return edit;
}

TFshujv_beifen::TFshujv_beifen(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("shujv_beifen"));
    setWindowTitle(QStringLiteral("数据备份"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    folder_ = addFolderRow(this, form, QStringLiteral("备份文件夹"));
    keep_ = new QSpinBox(this);
    keep_->setObjectName(QStringLiteral("SpinKeep"));
    keep_->setRange(1, 10000);
    form->addRow(QStringLiteral("自动备份保留份数"), keep_);
    layout->addLayout(form);
    auto *note = new QLabel(QStringLiteral("每天第一次启动和退出程序时自动备份，只保留最近的几份自动备份；"
                                           "这里做的备份不会被自动删除。"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    result_ = new QLabel(this);
    result_->setObjectName(QStringLiteral("LabelResult"));
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(result_);
    const auto b = addButtonRow(this, layout, {QStringLiteral("备份"), QStringLiteral("关闭")});
    b[0]->setObjectName(QStringLiteral("ButtonBackup"));
    connect(b[0], &QPushButton::clicked, this, &TFshujv_beifen::backUp);
    connect(b[1], &QPushButton::clicked, this, [this] {
        if (saveSettings())
            accept();
    });
}

void TFshujv_beifen::showEvent(QShowEvent *e)
{
    const BackupSettings s = backupSettings(dm_.paths().config(QStringLiteral("sz.ini")));
    folder_->setText(QDir::toNativeSeparators(backupFolder(ShopDatabase::of(dm_), s)));
    keep_->setValue(s.keep);
    result_->clear();
    QDialog::showEvent(e);
}

bool TFshujv_beifen::saveSettings()
{
    const ShopDatabase db = ShopDatabase::of(dm_);
    BackupSettings s;
    s.keep = keep_->value();
    const QString folder = QDir::fromNativeSeparators(folder_->text().trimmed());
    // The default folder is kept as "the default", so that it follows the data when that moves.
    if (!folder.isEmpty() && QDir::cleanPath(folder) != QDir::cleanPath(backupFolder(db, BackupSettings())))
        s.folder = QDir(folder).absolutePath();
    return Msg::attempt(this, [&] { saveBackupSettings(s, dm_.paths().config(QStringLiteral("sz.ini"))); });
}

void TFshujv_beifen::backUp()
{
    if (!saveSettings())
        return;
    const ShopDatabase db = ShopDatabase::of(dm_);
    const QString folder = backupFolder(db, backupSettings(dm_.paths().config(QStringLiteral("sz.ini"))));
    QString file;
    {
        BackupProgressWindow window(this, QStringLiteral("正在备份数据…"));
        if (!Msg::attempt(this,
                          [&] { file = writeBackup(db, folder, BackupKind::Manual, window.progress()); }))
            return;
    }
    const QString text =
        QStringLiteral("备份完成并已检查：\n%1\n（%2）")
            .arg(QDir::toNativeSeparators(file), QLocale().formattedDataSize(QFileInfo(file).size()));
    result_->setText(text);
    Msg::info(this, text);
}

} // namespace ui
