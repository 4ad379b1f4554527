#include "shell/MessageBox.h"

#include "db/Errors.h"

#include <QApplication>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>

namespace ui {
using namespace db;

namespace {
QString g_title = QStringLiteral("澜岳店铺收银管理系统");
Msg::Responder g_responder;
} // namespace

namespace Msg {

void installChineseTranslations()
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto *t = new QTranslator(qApp);
        if (t->load(QString::fromLatin1(name), dir))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
}

void setTitle(const QString &title)
{
    g_title = title;
}
QString title()
{
    return g_title;
}
void setResponder(Responder r)
{
    g_responder = std::move(r);
}
void clearResponder()
{
    g_responder = nullptr;
}

// A box as wide as its caption needs, so that the window manager shows the title whole.
static void keepTitleWhole(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(),
                  0, 1, grid->columnCount());
}

// A box quotes what was typed; a quote that runs long (a page pasted into a figure box) is
// shown by its start, so that the box stays readable and its button on the screen.
static QString shortenQuotes(const QString &text)
{
    constexpr int Longest = 40, Kept = 20;
    static const QRegularExpression quote(QStringLiteral("“([^”]{%1,})”").arg(Longest + 1));
    QString out = text;
    for (qsizetype from = 0;;) {
        const QRegularExpressionMatch m = quote.match(out, from);
        if (!m.hasMatch())
            return out;
        const QString whole = m.captured(1);
        // An emoji is two units: never cut one in half.
        const qsizetype n = whole.at(Kept - 1).isHighSurrogate() ? Kept + 1 : Kept;
        const QString kept = whole.left(n) + QStringLiteral("…（共 %1 个字）").arg(whole.size());
        out.replace(m.capturedStart(1), m.capturedLength(1), kept);
        from = m.capturedStart(1) + kept.size();
    }
}

static void show(QWidget *parent, Kind kind, const QString &longText)
{
    const QString text = shortenQuotes(longText);
    if (g_responder) {
        g_responder(kind, text);
        return;
    }
    QMessageBox box(kind == Kind::Error ? QMessageBox::Warning : QMessageBox::Information, g_title, text,
                    QMessageBox::Ok, parent ? parent : QApplication::activeWindow());
    keepTitleWhole(box);
    box.exec();
}

void info(QWidget *parent, const QString &text)
{
    show(parent, Kind::Information, text);
}
void error(QWidget *parent, const QString &text)
{
    show(parent, Kind::Error, text);
}

bool attempt(QWidget *parent, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const Refusal &r) {
        info(parent, r.text);
    } catch (const AppError &e) {
        error(parent, e.text);
    }
    return false;
}

void beep()
{
    if (g_responder) {
        g_responder(Kind::Beep, QString());
        return;
    }
    QApplication::beep();
}

// A question with two answers, `yes` and `no`; true for `yes`.
static bool question(QWidget *parent, const QString &longText, QMessageBox::StandardButton yes,
                     QMessageBox::StandardButton no, QMessageBox::StandardButton preset)
{
    const QString text = shortenQuotes(longText);
    if (g_responder)
        return g_responder(Kind::Confirmation, text);
    QMessageBox box(QMessageBox::Question, g_title, text, yes | no,
                    parent ? parent : QApplication::activeWindow());
    box.setDefaultButton(preset);
    keepTitleWhole(box);
    return box.exec() == yes;
}

bool confirm(QWidget *parent, const QString &text)
{
    return question(parent, text, QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Ok);
}

bool ask(QWidget *parent, const QString &text)
{
    return question(parent, text, QMessageBox::Yes, QMessageBox::No, QMessageBox::No);
}

} // namespace Msg

} // namespace ui
