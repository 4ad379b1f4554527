#include "shell/WorkbookDialogs.h"

#include "shell/MessageBox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>

namespace ui {

QString askFileToSave(QWidget *parent, const QString &caption, const QString &fileName, QString &folder,
                      const QString &filter, const QString &suffix)
{
    const QString start = QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(fileName);
    QString path = QFileDialog::getSaveFileName(parent, caption, start, filter);
    if (path.isEmpty())
        return path;
    if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + suffix;
    folder = QFileInfo(path).absolutePath();
    return path;
}

QString askWorkbookToSave(QWidget *parent, const QString &caption, const QString &fileName, QString &folder)
{
    return askFileToSave(parent, caption, fileName, folder, QStringLiteral("Excel 工作簿 (*.xlsx)"),
                         QStringLiteral("xlsx"));
}

bool runWithProgress(QWidget *parent, const QString &caption, const QString &label,
                     const std::function<void(const ExchangeProgress &)> &work)
{
    QProgressDialog progress(label, QStringLiteral("取消"), 0, 100, parent);
    progress.setWindowTitle(caption);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    try {
        work([&](qint64 done, qint64 total) {
            progress.setMaximum(int(std::max<qint64>(total, 1)));
            progress.setValue(int(done));
            return !progress.wasCanceled();
        });
    } catch (const AppError &e) {
        progress.reset();
        Msg::error(parent, e.text);
        return false;
    }
    progress.reset();
    return true;
}

} // namespace ui
