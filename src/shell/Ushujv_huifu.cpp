#include "shell/Ushujv_huifu.h"

#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"
#include "shell/Ushujv_beifen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

namespace ui {

TFshujv_huifu::TFshujv_huifu(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("shujv_huifu"));
    setWindowTitle(QStringLiteral("数据恢复"));
    resize(640, 460);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    folder_ = addFolderRow(this, form, QStringLiteral("备份文件夹"));
    layout->addLayout(form);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("BackupList"));
    layout->addWidget(list_, 1);
    contents_ = new QLabel(QStringLiteral("选择一个备份，按“检查备份”查看其中的内容。"), this);
    contents_->setObjectName(QStringLiteral("LabelContents"));
    contents_->setWordWrap(true);
    contents_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(contents_);
    const auto b = addButtonRow(this, layout,
                                {QStringLiteral("其他文件…"), QStringLiteral("检查备份"),
                                 QStringLiteral("恢复"), QStringLiteral("关闭")});
    b[0]->setObjectName(QStringLiteral("ButtonOtherFile"));
    b[1]->setObjectName(QStringLiteral("ButtonCheck"));
    restore_ = b[2];
    restore_->setObjectName(QStringLiteral("ButtonRestore"));
    connect(folder_, &QLineEdit::textChanged, this, &TFshujv_huifu::listBackups);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { forgetChecked(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &TFshujv_huifu::checkChosen);
    connect(b[0], &QPushButton::clicked, this, [this] {
        const QString file =
            QFileDialog::getOpenFileName(this, QStringLiteral("选择备份文件"), folder_->text(),
                                         QStringLiteral("数据备份 (*.mdb *.dump);;所有文件 (*)"));
        if (file.isEmpty())
            return;
        auto *item = new QListWidgetItem(QDir::toNativeSeparators(file));
        item->setData(Qt::UserRole, file);
        list_->insertItem(0, item);
        list_->setCurrentRow(0);
    });
    connect(b[1], &QPushButton::clicked, this, &TFshujv_huifu::checkChosen);
    connect(restore_, &QPushButton::clicked, this, &TFshujv_huifu::restore);
    connect(b[3], &QPushButton::clicked, this, &QDialog::reject);
}

TFshujv_huifu::~TFshujv_huifu() = default;

void TFshujv_huifu::showEvent(QShowEvent *e)
{
    const BackupSettings s = backupSettings(dm_.paths().config(QStringLiteral("sz.ini")));
    const QString folder = QDir::toNativeSeparators(backupFolder(ShopDatabase::of(dm_), s));
    if (folder_->text() == folder)
        listBackups();
    else
        folder_->setText(folder);
    QDialog::showEvent(e);
}

void TFshujv_huifu::forgetChecked()
{
    prepared_.reset();
    restore_->setEnabled(false);
    contents_->setText(QStringLiteral("选择一个备份，按“检查备份”查看其中的内容。"));
}

void TFshujv_huifu::listBackups()
{
    list_->clear();
    const QDir dir(QDir::fromNativeSeparators(folder_->text().trimmed()));
    const QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.mdb"), QStringLiteral("*.dump")}, QDir::Files, QDir::Time);
    for (const QFileInfo &f : files) {
        auto *item = new QListWidgetItem(
            QStringLiteral("%1    %2    %3")
                .arg(f.fileName(), f.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                     QLocale().formattedDataSize(f.size())));
        item->setData(Qt::UserRole, f.absoluteFilePath());
        list_->addItem(item);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    forgetChecked();
}

void TFshujv_huifu::checkChosen()
{
    forgetChecked();
    const QListWidgetItem *item = list_->currentItem();
    if (!item) {
        Msg::info(this, QStringLiteral("请先选择一个备份。"));
        return;
    }
    const QString file = item->data(Qt::UserRole).toString();
    BackupProgressWindow window(this, QStringLiteral("正在检查备份…"));
    if (!Msg::attempt(this,
                      [&] { prepared_ = prepareRestore(ShopDatabase::of(dm_), file, window.progress()); }))
        return;
    const BackupContents &c = prepared_->contents();
    contents_->setText(
        QStringLiteral("备份文件：%1\n备份时间：%2\n大小：%3\n商品：%4 种    会员：%5 位\n最后一笔销售：%6")
            .arg(QDir::toNativeSeparators(c.file), c.written.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                 QLocale().formattedDataSize(c.bytes))
            .arg(c.articles)
            .arg(c.members)
            .arg(c.lastSale.isEmpty() ? QStringLiteral("（没有销售）")
                                      : c.lastSale + QStringLiteral("，") + c.lastSaleTime));
    restore_->setEnabled(true);
}

void TFshujv_huifu::restore()
{
    if (!prepared_)
        return;
    const BackupContents &c = prepared_->contents();
    const ShopDatabase db = ShopDatabase::of(dm_);
    const QString folder = backupFolder(db, backupSettings(dm_.paths().config(QStringLiteral("sz.ini"))));
    if (!Msg::confirm(this, QStringLiteral("确实要用 %1 时的备份恢复数据吗？\n当前的数据会先备份到 %2，"
                                           "然后全部换成备份里的数据。")
                                .arg(c.written.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                     QDir::toNativeSeparators(folder))))
        return;
    if (!Msg::confirm(this, QStringLiteral("再确认一次：恢复以后，%1 以后录入的单据和资料都不在当前数据里了。"
                                           "确实要恢复吗？")
                                .arg(c.written.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))))
        return;
    QString before;
    {
        BackupProgressWindow window(this, QStringLiteral("正在恢复数据…"));
        if (!Msg::attempt(this, [&] { before = completeRestore(db, *prepared_, folder, window.progress()); }))
            return;
    }
    forgetChecked();
    Msg::info(this, QStringLiteral("数据已经恢复。恢复前的数据已备份为 %1。\n程序现在退出，请重新启动；"
                                   "网络版的其他工作站也须重新启动程序。")
                        .arg(QDir::toNativeSeparators(before)));
    accept();
    emit restored();
}

} // namespace ui
