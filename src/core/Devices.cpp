#include "core/Devices.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core {

QByteArray customerDisplayBytes(const QString &amountText)
{
    QByteArray b;
    b += '\x1b';
    b += "QA";
    b += amountText.toLatin1();
    b += '\r';
    b += '\x1b';
    b += "s2";
    return b;
}

QByteArray cashDrawerPulse()
{
    return QByteArray("\x1bp\x00\x3c\xff", 5);
}

static QString systemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

QString writeToDevice(const QString &devicePath, const QByteArray &bytes)
{
    // Without O_NONBLOCK a serial port waiting for its carrier would hold the till; without
    // O_NOCTTY a terminal could become the program's controlling terminal.
    const int fd =
        ::open(QFile::encodeName(devicePath).constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return systemError(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) {
        ::close(fd);
        return QStringLiteral("“%1”不是设备文件").arg(devicePath);
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            return systemError(err);
        }
        done += n;
    }
    if (::close(fd) != 0 && errno != EINTR)
        return systemError(errno);
    return QString();
}

void DeviceFileDisplay::showTotal(const QString &amountText)
{
    const QString port = port_().trimmed();
    if (!port.isEmpty())
        writeToDevice(port, customerDisplayBytes(amountText));
}

QString DeviceFileDrawer::open()
{
    const QString port = port_().trimmed();
    if (port.isEmpty())
        return QString();
    const QString error = writeToDevice(port, cashDrawerPulse());
    if (error.isEmpty())
        return QString();
    return QStringLiteral("开钱箱出错！请检查连接，没有钱箱请将系统设置的“钱箱接口”选择成空的。")
           + QLatin1Char('\r') + error;
}

} // namespace core
