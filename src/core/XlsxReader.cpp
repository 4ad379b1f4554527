#include "core/XlsxReader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <zip.h>

namespace core {

namespace {

constexpr qint64 kSmallPartBytes = qint64(64) << 20; // workbook, relations, styles
constexpr qint64 kRatioFreeBytes = qint64(1) << 20;

// What went wrong with the zip container, in the person's words; libzip's own text follows
// in brackets for whoever looks into the file.
constexpr int kSizeMismatch = -1;
QString zipReason(int code, const QString &libraryText)
{
    QString reason;
    switch (code) {
    case ZIP_ER_NOZIP: reason = QStringLiteral("不是完整的压缩文件，可能只复制或下载了一部分"); break;
    case ZIP_ER_CRC: reason = QStringLiteral("校验和不符，文件的内容已被改动或损坏"); break;
    case ZIP_ER_INCONS: reason = QStringLiteral("压缩文件的目录前后不一致"); break;
    case ZIP_ER_EOF: reason = QStringLiteral("文件提前结束，可能只复制或下载了一部分"); break;
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA: reason = QStringLiteral("压缩的数据无法解开"); break;
    case ZIP_ER_COMPNOTSUPP: reason = QStringLiteral("使用了本程序不支持的压缩方法"); break;
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD: reason = QStringLiteral("文件设有密码，请先在电子表格程序中取消密码"); break;
    case ZIP_ER_MULTIDISK: reason = QStringLiteral("不支持分卷的压缩文件"); break;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK: reason = QStringLiteral("读取文件时出错"); break;
    case ZIP_ER_MEMORY: reason = QStringLiteral("内存不足"); break;
    case kSizeMismatch: reason = QStringLiteral("解压后的大小与文件中记载的不符"); break;
    default: reason = QStringLiteral("压缩文件的结构有误"); break;
    }
    return libraryText.isEmpty() ? reason : reason + QStringLiteral("（%1）").arg(libraryText);
}

// One part of the zip file as a device that QXmlStreamReader reads from. It counts what it
// unpacks: beyond the limit, beyond the size the directory declares, or at a ratio no
// spreadsheet reaches, it stops and says why instead of unpacking on.
class ZipEntryDevice : public QIODevice {
public:
    enum class Fault { None, Damaged, TooLarge };

    ZipEntryDevice(zip_t *zip, zip_uint64_t index, qint64 limit, qint64 ratio) : limit_(limit), ratio_(ratio)
    {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, index, 0, &st) == 0) {
            if (st.valid & ZIP_STAT_SIZE)
                declared_ = qint64(st.size);
            if (st.valid & ZIP_STAT_COMP_SIZE)
                packed_ = qint64(st.comp_size);
        }
        if (declared_ > limit_) {
            fault_ = Fault::TooLarge;
        } else {
            file_ = zip_fopen_index(zip, index, 0);
            if (!file_) {
                fault_ = Fault::Damaged;
                detail_ =
                    zipReason(zip_error_code_zip(zip_get_error(zip)), QString::fromUtf8(zip_strerror(zip)));
            }
        }
        open(QIODevice::ReadOnly);
    }
    ~ZipEntryDevice() override
    {
        if (file_)
            zip_fclose(file_);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return eof_ || fault_ != Fault::None; }
    Fault fault() const { return fault_; }
    const QString &detail() const { return detail_; }

    // Reads whatever is left, so that the checksum at the end is tested too.
    void drain()
    {
        char buf[65536];
        while (!atEnd())
            if (readData(buf, sizeof buf) <= 0)
                break;
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (fault_ != Fault::None)
            return -1;
        if (eof_ || maxSize <= 0)
            return 0;
        const zip_int64_t n = zip_fread(file_, data, zip_uint64_t(maxSize));
        if (n < 0) {
            fault_ = Fault::Damaged;
            detail_ = zipReason(zip_error_code_zip(zip_file_get_error(file_)),
                                QString::fromUtf8(zip_file_strerror(file_)));
            return -1;
        }
        if (n == 0) {
            eof_ = true;
            return 0;
        }
        total_ += n;
        if (total_ > limit_
            || (total_ > kRatioFreeBytes && packed_ >= 0 && total_ > ratio_ * std::max<qint64>(packed_, 1))) {
            fault_ = Fault::TooLarge;
            return -1;
        }
        if (declared_ >= 0 && total_ > declared_) {
            fault_ = Fault::Damaged;
            detail_ = zipReason(kSizeMismatch, QStringLiteral("size mismatch"));
            return -1;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *file_ = nullptr;
    qint64 limit_, ratio_;
    qint64 declared_ = -1, packed_ = -1, total_ = 0;
    bool eof_ = false;
    Fault fault_ = Fault::None;
    QString detail_;
};

// The worksheet's XML read straight from the unpacked bytes: tags with their local names and
// attributes, and text with its character references decoded. A sheet needs no more, and
// QXmlStreamReader takes three times as long over 100,000 rows. A document type declaration is
// refused (no entity of ours is ever expanded).
class SheetScanner {
public:
    enum class Token { Start, End, Empty, Text, Eof };
    static constexpr qsizetype MaxToken = qsizetype(32) << 20;

    explicit SheetScanner(QIODevice *dev) : dev_(dev) {}

    // The next token; name() and attribute() describe a tag, text() a text.
    Token next()
    {
        if (!ensure(1))
            return Token::Eof;
        if (at(0) != '<') {
            const qsizetype end = find('<', 0);
            const qsizetype n = end < 0 ? available() : end;
            text_ = QByteArrayView(buf_.constData() + pos_, n);
            pos_ += n;
            return Token::Text;
        }
        if (startsWith("<?")) {
            skipPast("?>");
            return next();
        }
        if (startsWith("<!--")) {
            skipPast("-->");
            return next();
        }
        if (startsWith("<![CDATA[")) {
            const qsizetype end = findText("]]>", 9);
            if (end < 0)
                throw std::runtime_error("cdata");
            text_ = QByteArrayView(buf_.constData() + pos_ + 9, end - 9);
            cdata_ = true;
            pos_ += end + 3;
            return Token::Text;
        }
        if (startsWith("<!"))
            throw std::runtime_error("doctype");
        // A tag: up to the '>' that is not inside a quoted value.
        qsizetype i = 1;
        char quote = 0;
        for (;; ++i) {
            if (i >= available() && !ensure(i + 1))
                throw std::runtime_error("tag");
            if (i > MaxToken)
                throw std::runtime_error("tag");
            const char c = at(i);
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        const bool closing = at(1) == '/';
        const bool empty = !closing && at(i - 1) == '/';
        // Views into the buffer: valid until the next token is read.
        tag_ = QByteArrayView(buf_.constData() + pos_ + (closing ? 2 : 1),
                              i - (closing ? 2 : 1) - (empty ? 1 : 0));
        pos_ += i + 1;
        qsizetype nameEnd = 0;
        while (nameEnd < tag_.size() && !isSpace(tag_[nameEnd]))
            ++nameEnd;
        const qsizetype colon = tag_.lastIndexOf(':', nameEnd - 1);
        name_ = QByteArrayView(tag_.constData() + colon + 1, nameEnd - colon - 1);
        attrsFrom_ = nameEnd;
        return closing ? Token::End : empty ? Token::Empty : Token::Start;
    }

    QByteArrayView name() const { return name_; }
    // A tag's attribute by its local name, decoded; null when the tag has none of that name.
    QString attribute(QByteArrayView wanted) const
    {
        qsizetype i = attrsFrom_;
        const qsizetype n = tag_.size();
        while (i < n) {
            while (i < n && isSpace(tag_[i]))
                ++i;
            const qsizetype nameStart = i;
            while (i < n && tag_[i] != '=' && !isSpace(tag_[i]))
                ++i;
            QByteArrayView attrName(tag_.constData() + nameStart, i - nameStart);
            const qsizetype colon = attrName.lastIndexOf(':');
            if (colon >= 0)
                attrName = attrName.sliced(colon + 1);
            while (i < n && (isSpace(tag_[i]) || tag_[i] == '='))
                ++i;
            if (i >= n || (tag_[i] != '"' && tag_[i] != '\''))
                return QString();
            const char quote = tag_[i++];
            const qsizetype valueStart = i;
            while (i < n && tag_[i] != quote)
                ++i;
            if (attrName == wanted)
                return decode(QByteArrayView(tag_.constData() + valueStart, i - valueStart));
            ++i;
        }
        return QString();
    }
    // The last text token, decoded.
    QString text() const
    {
        if (cdata_) {
            cdata_ = false;
            return QString::fromUtf8(text_);
        }
        return decode(text_);
    }

    static QString decode(QByteArrayView raw)
    {
        if (!raw.contains('&'))
            return QString::fromUtf8(raw);
        QString out;
        qsizetype i = 0;
        while (i < raw.size()) {
            const qsizetype amp = raw.indexOf('&', i);
            if (amp < 0) {
                out += QString::fromUtf8(raw.sliced(i));
                break;
            }
            out += QString::fromUtf8(raw.sliced(i, amp - i));
            const qsizetype semi = raw.indexOf(';', amp);
            if (semi < 0)
                throw std::runtime_error("reference");
            const QByteArrayView ref = raw.sliced(amp + 1, semi - amp - 1);
            if (ref == "lt")
                out += QLatin1Char('<');
            else if (ref == "gt")
                out += QLatin1Char('>');
            else if (ref == "amp")
                out += QLatin1Char('&');
            else if (ref == "quot")
                out += QLatin1Char('"');
            else if (ref == "apos")
                out += QLatin1Char('\'');
            else if (ref.startsWith('#')) {
                bool ok = false;
                const uint code = ref.startsWith("#x") ? ref.sliced(2).toByteArray().toUInt(&ok, 16)
                                                       : ref.sliced(1).toByteArray().toUInt(&ok, 10);
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    throw std::runtime_error("reference");
                const char32_t c = code;
                out += QString::fromUcs4(&c, 1);
            } else {
                throw std::runtime_error("reference");
            }
            i = semi + 1;
        }
        return out;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    qsizetype available() const { return buf_.size() - pos_; }
    char at(qsizetype i) const { return buf_[pos_ + i]; }

    // At least `n` bytes from the position, unless the part ends first.
    bool ensure(qsizetype n)
    {
        while (available() < n) {
            if (pos_ > 0) {
                buf_.remove(0, pos_);
                pos_ = 0;
            }
            if (eof_)
                return false;
            const qsizetype before = buf_.size();
            buf_.resize(before + 256 * 1024);
            const qint64 got = dev_->read(buf_.data() + before, 256 * 1024);
            buf_.resize(before + std::max<qint64>(got, 0));
            if (got <= 0)
                eof_ = true;
            if (first_ && buf_.size() >= 3) {
                first_ = false;
                if (buf_.startsWith("\xEF\xBB\xBF"))
                    buf_.remove(0, 3);
                else if (buf_.startsWith("\xFF\xFE") || buf_.startsWith("\xFE\xFF"))
                    throw std::runtime_error("encoding");
            }
        }
        return true;
    }
    bool startsWith(const char *s)
    {
        const qsizetype n = qsizetype(std::strlen(s));
        return ensure(n) && std::memcmp(buf_.constData() + pos_, s, size_t(n)) == 0;
    }
    // Where `c` is, from `from` on (refilling as needed); -1 at the end of the part.
    qsizetype find(char c, qsizetype from)
    {
        for (;;) {
            const qsizetype at = buf_.indexOf(c, pos_ + from);
            if (at >= 0)
                return at - pos_;
            from = available();
            if (from > MaxToken)
                throw std::runtime_error("token");
            if (!ensure(from + 1))
                return -1;
        }
    }
    qsizetype findText(const char *s, qsizetype from)
    {
        for (;;) {
            const qsizetype at = buf_.indexOf(s, pos_ + from);
            if (at >= 0)
                return at - pos_;
            from = std::max<qsizetype>(0, available() - qsizetype(std::strlen(s)));
            if (available() > MaxToken)
                throw std::runtime_error("token");
            if (!ensure(available() + 1))
                return -1;
        }
    }
    void skipPast(const char *s)
    {
        const qsizetype end = findText(s, 0);
        if (end < 0)
            throw std::runtime_error("unterminated");
        pos_ += end + qsizetype(std::strlen(s));
    }

    QIODevice *dev_;
    QByteArray buf_;
    QByteArrayView tag_, text_;
    qsizetype pos_ = 0, attrsFrom_ = 0;
    QByteArrayView name_;
    mutable bool cdata_ = false;
    bool eof_ = false, first_ = true;
};

bool isName(const QXmlStreamReader &x, QLatin1String name)
{
    return x.name() == name;
}

int columnFromReference(QStringView ref)
{
    int col = 0, letters = 0;
    for (QChar ch : ref) {
        const char16_t c = ch.unicode();
        if (c >= u'A' && c <= u'Z')
            col = col * 26 + (c - u'A' + 1);
        else if (c >= u'a' && c <= u'z')
            col = col * 26 + (c - u'a' + 1);
        else
            break;
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : col - 1;
}

} // namespace

struct XlsxReader::Impl {
    QString fileName;
    Limits limits;
    zip_t *zip = nullptr;
    QStringList shared;
    std::vector<bool> dateStyle; // per cell format (cellXfs index)
    bool date1904 = false;
    std::unique_ptr<ZipEntryDevice> sheetDevice;
    std::unique_ptr<SheetScanner> sheet;
    bool inSheetData = false, finished = false;
    int lastRow = 0;

    ~Impl()
    {
        sheetDevice.reset();
        if (zip)
            zip_discard(zip);
    }

    [[noreturn]] void damaged(const QString &detail = QString()) const
    {
        QString text = QStringLiteral("文件“%1”已损坏，无法读取。").arg(fileName);
        if (!detail.isEmpty())
            text += QStringLiteral("\n原因：%1").arg(detail);
        throw XlsxError(text);
    }
    [[noreturn]] void tooLarge(const QString &part) const
    {
        throw XlsxError(QStringLiteral("文件“%1”中的“%2”解压后超出了允许的大小，可能是恶意构造的压缩文件，"
                                       "没有读取。")
                            .arg(fileName, part));
    }
    [[noreturn]] void notASpreadsheet() const
    {
        throw XlsxError(QStringLiteral("文件“%1”不是 Excel 工作簿（.xlsx）。").arg(fileName));
    }

    void check(const ZipEntryDevice &dev, const QXmlStreamReader &x, const QString &part) const
    {
        if (dev.fault() == ZipEntryDevice::Fault::TooLarge)
            tooLarge(part);
        if (dev.fault() == ZipEntryDevice::Fault::Damaged)
            damaged(dev.detail());
        if (x.hasError())
            damaged(QStringLiteral("%1，第 %2 行：%3").arg(part).arg(x.lineNumber()).arg(x.errorString()));
    }

    qint64 locate(const QString &name) const
    {
        QString n = name;
        while (n.startsWith(QLatin1Char('/')))
            n.remove(0, 1);
        return zip_name_locate(zip, n.toUtf8().constData(), ZIP_FL_NOCASE);
    }

    std::unique_ptr<ZipEntryDevice> openPart(const QString &name, qint64 limit, bool required) const
    {
        const qint64 index = locate(name);
        if (index < 0) {
            if (required)
                notASpreadsheet();
            return nullptr;
        }
        auto dev = std::make_unique<ZipEntryDevice>(zip, zip_uint64_t(index), limit, limits.maxRatio);
        if (dev->fault() == ZipEntryDevice::Fault::TooLarge)
            tooLarge(name);
        if (dev->fault() == ZipEntryDevice::Fault::Damaged)
            damaged(dev->detail());
        return dev;
    }

    // Relations of a part: id -> (type, target resolved against the part's folder).
    struct Relation {
        QString type, target;
    };
    QHash<QString, Relation> relations(const QString &part) const
    {
        const QFileInfo fi(part);
        const QString folder = fi.path() == QLatin1String(".") ? QString() : fi.path();
        const QString relsName = (folder.isEmpty() ? QString() : folder + QLatin1Char('/'))
                                 + QStringLiteral("_rels/") + fi.fileName() + QStringLiteral(".rels");
        QHash<QString, Relation> out;
        auto dev = openPart(relsName, kSmallPartBytes, false);
        if (!dev)
            return out;
        QXmlStreamReader x(dev.get());
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement || !isName(x, QLatin1String("Relationship")))
                continue;
            const auto a = x.attributes();
            QString target = a.value(QLatin1String("Target")).toString();
            if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
                continue;
            if (target.startsWith(QLatin1Char('/')))
                target = target.mid(1);
            else if (!folder.isEmpty())
                target = folder + QLatin1Char('/') + target;
            out.insert(a.value(QLatin1String("Id")).toString(),
                       {a.value(QLatin1String("Type")).toString(), QDir::cleanPath(target)});
        }
        check(*dev, x, relsName);
        return out;
    }

    static QString relationOfType(const QHash<QString, Relation> &rels, QLatin1String suffix)
    {
        for (auto it = rels.begin(); it != rels.end(); ++it)
            if (it->type.endsWith(suffix))
                return it->target;
        return QString();
    }

    // The text of an <si> or <is> element: its <t> parts, without the phonetic guide.
    static QString richText(QXmlStreamReader &x)
    {
        QString text;
        int depth = 1, phonetic = 0;
        bool inT = false;
        while (depth > 0 && !x.atEnd()) {
            switch (x.readNext()) {
            case QXmlStreamReader::StartElement:
                ++depth;
                if (isName(x, QLatin1String("rPh")))
                    ++phonetic;
                else if (isName(x, QLatin1String("t")))
                    inT = true;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                if (isName(x, QLatin1String("rPh")))
                    --phonetic;
                else if (isName(x, QLatin1String("t")))
                    inT = false;
                break;
            case QXmlStreamReader::Characters:
                if (inT && phonetic == 0)
                    text += x.text();
                break;
            default: break;
            }
        }
        return text;
    }

    void readSharedStrings(const QString &part)
    {
        auto dev = openPart(part, limits.maxSharedStringBytes, false);
        if (!dev)
            return;
        QXmlStreamReader x(dev.get());
        while (!x.atEnd()) {
            if (x.readNext() == QXmlStreamReader::StartElement && isName(x, QLatin1String("si")))
                shared << richText(x);
        }
        check(*dev, x, part);
    }

    void readStyles(const QString &part)
    {
        auto dev = openPart(part, kSmallPartBytes, false);
        if (!dev)
            return;
        QXmlStreamReader x(dev.get());
        QHash<int, QString> formats;
        bool inCellXfs = false;
        std::vector<int> xfs;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (isName(x, QLatin1String("numFmt")))
                    formats.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                                   x.attributes().value(QLatin1String("formatCode")).toString());
                else if (isName(x, QLatin1String("cellXfs")))
                    inCellXfs = true;
                else if (inCellXfs && isName(x, QLatin1String("xf")))
                    xfs.push_back(x.attributes().value(QLatin1String("numFmtId")).toInt());
            } else if (t == QXmlStreamReader::EndElement && isName(x, QLatin1String("cellXfs"))) {
                inCellXfs = false;
            }
        }
        check(*dev, x, part);
        dateStyle.reserve(xfs.size());
        for (int id : xfs)
            dateStyle.push_back(isDateFormat(id, formats.value(id)));
    }

    void open()
    {
        {
            // An old binary workbook (.xls) gets a message of its own: it is the usual mistake.
            QFile f(fileName);
            if (!f.open(QIODevice::ReadOnly))
                throw XlsxError(QStringLiteral("无法打开文件“%1”：%2").arg(fileName, f.errorString()));
            const QByteArray head = f.read(8);
            if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
                throw XlsxError(
                    QStringLiteral("文件“%1”是旧的 Excel 格式（.xls），请先在电子表格程序中另存为 "
                                   ".xlsx 再导入。")
                        .arg(fileName));
            if (!head.startsWith("PK"))
                notASpreadsheet();
        }
        int err = 0;
        zip = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &err);
        if (!zip) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            const QString detail = zipReason(err, QString::fromUtf8(zip_error_strerror(&ze)));
            zip_error_fini(&ze);
            // It began as a zip file, so a missing directory means a cut or damaged file.
            if (err == ZIP_ER_OPEN || err == ZIP_ER_READ)
                throw XlsxError(QStringLiteral("无法打开文件“%1”：%2").arg(fileName, detail));
            damaged(detail);
        }

        QString workbook = relationOfType(relations(QString()), QLatin1String("/officeDocument"));
        if (workbook.isEmpty())
            workbook = QStringLiteral("xl/workbook.xml");
        QString firstSheetId;
        {
            auto dev = openPart(workbook, kSmallPartBytes, true);
            QXmlStreamReader x(dev.get());
            while (!x.atEnd() && firstSheetId.isEmpty()) {
                if (x.readNext() != QXmlStreamReader::StartElement)
                    continue;
                if (isName(x, QLatin1String("workbookPr"))) {
                    const auto v = x.attributes().value(QLatin1String("date1904"));
                    date1904 = v == QLatin1String("1") || v == QLatin1String("true");
                } else if (isName(x, QLatin1String("sheet"))) {
                    for (const auto &a : x.attributes())
                        if (a.name() == QLatin1String("id"))
                            firstSheetId = a.value().toString();
                }
            }
            if (firstSheetId.isEmpty())
                check(*dev, x, workbook);
        }
        if (firstSheetId.isEmpty())
            notASpreadsheet();
        const auto rels = relations(workbook);
        const QString sheetPart = rels.value(firstSheetId).target;
        if (sheetPart.isEmpty())
            notASpreadsheet();
        const QString sharedPart = relationOfType(rels, QLatin1String("/sharedStrings"));
        if (!sharedPart.isEmpty())
            readSharedStrings(sharedPart);
        const QString stylesPart = relationOfType(rels, QLatin1String("/styles"));
        if (!stylesPart.isEmpty())
            readStyles(stylesPart);
        sheetDevice = openPart(sheetPart, limits.maxEntryBytes, true);
        sheet = std::make_unique<SheetScanner>(sheetDevice.get());
    }

    // The sheet could not be read: the device says why, or else the XML does.
    [[noreturn]] void sheetFault(const char *what)
    {
        if (sheetDevice->fault() == ZipEntryDevice::Fault::TooLarge)
            tooLarge(QStringLiteral("工作表"));
        if (sheetDevice->fault() == ZipEntryDevice::Fault::Damaged)
            damaged(sheetDevice->detail());
        damaged(QStringLiteral("工作表：%1").arg(QLatin1String(what)));
    }

    SheetScanner::Token token()
    {
        try {
            return sheet->next();
        } catch (const std::runtime_error &e) {
            sheetFault(e.what());
        }
    }

    QString decoded(const std::function<QString()> &read)
    {
        try {
            return read();
        } catch (const std::runtime_error &e) {
            sheetFault(e.what());
        }
    }

    QString cellText(const QString &type, int style, const QString &v, const QString &inlineText) const
    {
        if (type == QLatin1String("inlineStr"))
            return inlineText;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = v.trimmed().toInt(&ok);
            if (!ok || i < 0 || i >= shared.size())
                damaged(QStringLiteral("共享字符串 %1 不存在").arg(v));
            return shared[i];
        }
        if (type == QLatin1String("str") || type == QLatin1String("e"))
            return v;
        if (type == QLatin1String("b"))
            return v.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        if (type == QLatin1String("d")) {
            const QString t = v.trimmed();
            const QDateTime dt = QDateTime::fromString(t.left(19), Qt::ISODate);
            if (dt.isValid())
                return dt.time() == QTime(0, 0) ? isoDateText(dt.date())
                                                : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            return t.left(10);
        }
        if (v.trimmed().isEmpty())
            return QString();
        if (style >= 0 && size_t(style) < dateStyle.size() && dateStyle[size_t(style)]) {
            bool ok = false;
            const double serial = v.trimmed().toDouble(&ok);
            if (ok && std::isfinite(serial) && serial >= 0 && serial < 2958466)
                return serialToIso(serial, date1904);
        }
        return plainNumber(v);
    }

    static QString isoDateText(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

    bool nextRow(int *rowNumber, QStringList *cells, QList<XlsxReader::CellKind> *kinds)
    {
        using T = SheetScanner::Token;
        if (finished)
            return false;
        for (;;) {
            const T t = token();
            if (t == T::Eof)
                sheetFault(inSheetData ? "end of sheetData missing" : "sheetData missing");
            if ((t == T::Start || t == T::Empty) && sheet->name() == "sheetData") {
                if (t == T::Empty)
                    break;
                inSheetData = true;
            } else if (inSheetData && (t == T::Start || t == T::Empty) && sheet->name() == "row") {
                readRow(rowNumber, cells, kinds, t == T::Empty);
                return true;
            } else if (t == T::End && sheet->name() == "sheetData") {
                break;
            }
        }
        // The checksum is tested at the end of the part: a damaged file never passes as whole.
        sheetDevice->drain();
        if (sheetDevice->fault() != ZipEntryDevice::Fault::None)
            sheetFault("checksum");
        finished = true;
        return false;
    }

    // The text of the element just started, up to its end. In an inline string only its <t>
    // parts count, without the phonetic guide.
    QString elementText(QByteArrayView element, bool onlyT = false)
    {
        using T = SheetScanner::Token;
        QString text;
        int depth = 1, phonetic = 0, inT = 0;
        for (;;) {
            const T t = token();
            if (t == T::Eof)
                sheetFault("cell");
            if (t == T::Text) {
                if (phonetic == 0 && (!onlyT || inT > 0))
                    text += decoded([this] { return sheet->text(); });
            } else if (t == T::Start) {
                ++depth;
                if (sheet->name() == "rPh")
                    ++phonetic;
                else if (sheet->name() == "t")
                    ++inT;
            } else if (t == T::End) {
                if (sheet->name() == "rPh")
                    --phonetic;
                else if (sheet->name() == "t")
                    --inT;
                if (--depth == 0) {
                    if (sheet->name() != element)
                        sheetFault("tags do not match");
                    return text;
                }
            }
        }
    }

    XlsxReader::CellKind cellKind(const QString &type, int style) const
    {
        using K = XlsxReader::CellKind;
        if (type == QLatin1String("inlineStr") || type == QLatin1String("s") || type == QLatin1String("str")
            || type == QLatin1String("e"))
            return K::Text;
        if (type == QLatin1String("b"))
            return K::Boolean;
        if (type == QLatin1String("d")
            || (style >= 0 && size_t(style) < dateStyle.size() && dateStyle[size_t(style)]))
            return K::Date;
        return K::Number;
    }

    void readRow(int *rowNumber, QStringList *cells, QList<XlsxReader::CellKind> *kinds, bool emptyRow)
    {
        using T = SheetScanner::Token;
        const QString r = decoded([this] { return sheet->attribute("r"); });
        bool ok = false;
        const int number = r.isEmpty() ? lastRow + 1 : r.toInt(&ok);
        if (!r.isEmpty() && (!ok || number <= lastRow || number > 1048576))
            damaged(QStringLiteral("行号 %1").arg(r));
        lastRow = number;
        *rowNumber = number;
        cells->clear();
        if (kinds)
            kinds->clear();
        if (emptyRow)
            return;
        int nextColumn = 0;
        for (;;) {
            T t = token();
            if (t == T::Eof)
                sheetFault("row");
            if (t == T::End && sheet->name() == "row")
                return;
            if ((t != T::Start && t != T::Empty) || sheet->name() != "c") {
                if (t == T::Start)
                    elementText(sheet->name()); // anything else in a row is passed over
                continue;
            }
            const QString ref = decoded([this] { return sheet->attribute("r"); });
            const int col = ref.isEmpty() ? nextColumn : columnFromReference(ref);
            if (col < 0 || col >= limits.maxColumns)
                damaged(QStringLiteral("单元格 %1").arg(ref));
            nextColumn = col + 1;
            const QString type = decoded([this] { return sheet->attribute("t"); });
            const QString s = decoded([this] { return sheet->attribute("s"); });
            const int style = s.isEmpty() ? -1 : s.toInt();
            if (t == T::Empty)
                continue;
            QString v, inlineText;
            for (;;) {
                t = token();
                if (t == T::Eof)
                    sheetFault("cell");
                if (t == T::End) {
                    if (sheet->name() != "c")
                        sheetFault("tags do not match");
                    break;
                }
                if (t != T::Start)
                    continue;
                if (sheet->name() == "v")
                    v = elementText("v");
                else if (sheet->name() == "is")
                    inlineText = elementText("is", true);
                else
                    elementText(sheet->name());
            }
            const QString text = cellText(type, style, v, inlineText);
            if (text.isEmpty())
                continue;
            while (cells->size() <= col)
                cells->append(QString());
            (*cells)[col] = text;
            if (kinds) {
                while (kinds->size() <= col)
                    kinds->append(XlsxReader::CellKind::Empty);
                (*kinds)[col] = cellKind(type, style);
            }
        }
    }
};

XlsxReader::XlsxReader(const QString &path) : XlsxReader(path, Limits()) {}

XlsxReader::XlsxReader(const QString &path, const Limits &limits) : d(std::make_unique<Impl>())
{
    d->fileName = path;
    d->limits = limits;
    d->open();
}

XlsxReader::~XlsxReader() = default;

bool XlsxReader::nextRow(int *rowNumber, QStringList *cells, QList<CellKind> *kinds)
{
    return d->nextRow(rowNumber, cells, kinds);
}

void XlsxReader::finish()
{
    if (d->finished)
        return;
    d->sheetDevice->drain();
    if (d->sheetDevice->fault() != ZipEntryDevice::Fault::None)
        d->sheetFault("checksum");
    d->finished = true;
}

QString XlsxReader::plainNumber(const QString &stored)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*([+-]?)(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d{1,4}))?\s*$)"));
    const auto m = form.match(stored);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return stored.trimmed();
    const bool negative = m.captured(1) == QLatin1String("-");
    QString digits = m.captured(2) + m.captured(3);
    int point = int(m.capturedLength(2)) + m.captured(4).toInt();
    int lead = 0;
    while (lead < digits.size() && digits[lead] == QLatin1Char('0'))
        ++lead;
    if (lead == digits.size())
        return QStringLiteral("0");
    digits.remove(0, lead);
    point -= lead;
    // A spreadsheet keeps 15 significant digits; what lies beyond is the binary fraction's
    // noise ("12.300000000000001").
    if (digits.size() > 15) {
        const bool up = digits[15] >= QLatin1Char('5');
        digits.truncate(15);
        for (int i = 14; up && i >= 0; --i) {
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                if (i == 0) {
                    digits.prepend(QLatin1Char('1'));
                    ++point;
                }
            } else {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
        }
    }
    while (digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out;
    if (point <= 0)
        out = QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
    else if (point >= digits.size())
        out = digits + QString(point - digits.size(), QLatin1Char('0'));
    else
        out = digits.left(point) + QLatin1Char('.') + digits.mid(point);
    return negative ? QLatin1Char('-') + out : out;
}

QString XlsxReader::serialToIso(double serial, bool date1904)
{
    qint64 days = qint64(std::floor(serial));
    qint64 seconds = qint64(std::llround((serial - double(days)) * 86400.0));
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    QDate d;
    if (date1904)
        d = QDate(1904, 1, 1).addDays(days);
    else if (days < 60)
        d = QDate(1899, 12, 31).addDays(days);
    else if (days == 60)
        d = QDate(1900, 2, 28); // the spreadsheet's 29 February 1900, a day that never was
    else
        d = QDate(1899, 12, 30).addDays(days);
    const QString date = d.toString(QStringLiteral("yyyy-MM-dd"));
    if (seconds == 0)
        return date;
    return date + QLatin1Char(' ') + QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("HH:mm:ss"));
}

bool XlsxReader::isDateFormat(int numFmtId, const QString &formatCode)
{
    if ((numFmtId >= 14 && numFmtId <= 22) || (numFmtId >= 27 && numFmtId <= 36)
        || (numFmtId >= 45 && numFmtId <= 47) || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    if (formatCode.isEmpty())
        return false;
    // Quoted text, escaped characters, colours and locales say nothing about dates.
    static const QRegularExpression noise(QStringLiteral(R"("[^"]*"|\\.|\[[^\]]*\]|[_*].)"));
    QString code = formatCode;
    code.remove(noise);
    static const QRegularExpression dateLetters(QStringLiteral("[dmyhsDMYHS年月日]"));
    return code.contains(dateLetters);
}

} // namespace core
