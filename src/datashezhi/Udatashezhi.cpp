#include "datashezhi/Udatashezhi.h"

#include "core/ShopSettings.h"
#include "db/IniFile.h"
#include "db/PasswordCodec.h"
#include "shell/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui {
using namespace db;
using namespace core;

TFdatashezhi::TFdatashezhi(const AppPaths &paths, QWidget *parent) : QDialog(parent), paths_(paths)
{
    setWindowTitle(QStringLiteral("数据库设置"));
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("ComboBox1"));
    mode_->addItems({QStringLiteral("单机版"), QStringLiteral("网络版")});
    server_ = new QLineEdit(this);
    server_->setObjectName(QStringLiteral("Edit1"));
    server_->setPlaceholderText(QStringLiteral("主机名或地址[:端口]"));
    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("Edit2"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("Edit3"));
    password_->setEchoMode(QLineEdit::Password);
    database_ = new QLineEdit(this);
    database_->setObjectName(QStringLiteral("Edit4"));
    result_ = new QLabel(this);
    result_->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("运行模式"), mode_);
    form->addRow(QStringLiteral("服务器"), server_);
    form->addRow(QStringLiteral("用户名"), user_);
    form->addRow(QStringLiteral("密码"), password_);
    form->addRow(QStringLiteral("数据库名"), database_);

    auto *test = new QPushButton(QStringLiteral("测试连接"), this);
    auto *create = new QPushButton(QStringLiteral("建立数据库结构"), this);
    auto *save = new QPushButton(QStringLiteral("保存"), this);
    auto *quit = new QPushButton(QStringLiteral("退出"), this);
    auto *buttons = new QHBoxLayout;
    for (auto *b : {test, create, save, quit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("配置文件：") + paths_.config(QStringLiteral("kf.ini")), this));
    layout->addLayout(form);
    layout->addWidget(result_);
    layout->addLayout(buttons);

    connect(mode_, &QComboBox::currentIndexChanged, this, &TFdatashezhi::updateEnabled);
    connect(test, &QPushButton::clicked, this, [this] { Msg::info(this, testConnection(false)); });
    connect(create, &QPushButton::clicked, this, [this] { Msg::info(this, testConnection(true)); });
    connect(save, &QPushButton::clicked, this, [this] {
        if (Msg::attempt(this, [this] { this->save(); }))
            Msg::info(this, QStringLiteral("保存成功，重新启动程序后生效"));
    });
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    load();
}

void TFdatashezhi::load()
{
    const ConnectionSettings s = ConnectionSettings::read(paths_.config(QStringLiteral("kf.ini")));
    mode_->setCurrentIndex(s.network ? 1 : 0);
    IniFile ini(paths_.config(QStringLiteral("kf.ini")));
    const QString v = QStringLiteral("值");
    server_->setText(ini.read(QStringLiteral("服务器"), v, QString()));
    user_->setText(ini.read(QStringLiteral("用户名"), v, QString()));
    password_->setText(
        QString::fromUtf8(decodeStoredPassword(ini.read(QStringLiteral("密码"), v, QString()).toUtf8())));
    database_->setText(ini.read(QStringLiteral("数据库名"), v, QString()));
    updateEnabled();
}

void TFdatashezhi::updateEnabled()
{
    const bool net = mode_->currentIndex() == 1;
    for (QLineEdit *e : {server_, user_, password_, database_})
        e->setEnabled(net);
}

ConnectionSettings TFdatashezhi::typedSettings() const
{
    ConnectionSettings s;
    s.runMode = mode_->currentText();
    s.network = mode_->currentIndex() == 1;
    s.server = server_->text().trimmed();
    s.user = user_->text().trimmed();
    s.encodedPassword = QString::fromLatin1(encodeStoredPassword(password_->text().toUtf8()));
    s.database = database_->text().trimmed();
    return s;
}

void TFdatashezhi::save()
{
    const ConnectionSettings s = typedSettings();
    IniFile ini(paths_.config(QStringLiteral("kf.ini")));
    ini.setPrivate(true);
    const QString v = QStringLiteral("值"), failure = QStringLiteral("保存失败：");
    const std::pair<QString, QString> values[] = {{QStringLiteral("运行模式"), s.runMode},
                                                  {QStringLiteral("服务器"), s.server},
                                                  {QStringLiteral("用户名"), s.user},
                                                  {QStringLiteral("密码"), s.encodedPassword},
                                                  {QStringLiteral("数据库名"), s.database}};
    for (const auto &[section, value] : values)
        writeSetting(ini, section, v, value, failure);
}

QString TFdatashezhi::testConnection(bool createSchema)
{
    try {
        auto main = TDM::openMain(paths_, typedSettings());
        if (!createSchema)
            return QStringLiteral("连接成功");
        const UpgradeOutcome o = TDM::upgradeMain(*main, nullptr);
        if (!o.ok)
            return QStringLiteral("建立失败：") + o.error;
        return QStringLiteral("数据库结构已是最新版本（%1），执行了 %2 条语句").arg(o.target).arg(o.applied);
    } catch (const AppError &e) {
        return QStringLiteral("连接失败：") + e.text;
    }
}

} // namespace ui
