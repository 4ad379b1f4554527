#pragma once
// The receipt templates 自定义报表1.json … 自定义报表6.json in the configuration folder: a roll
// width, a header band, a detail band printed once per sale line and a footer band, each band
// holding text items and separator lines. A text may hold variables and sale-list columns in
// square brackets ("合计：[合计金额]"). The files are readable JSON, so that a shop can also keep
// them under its own eyes; the designer edits them. A piece's label (自定义报表8.json) is the
// same kind of template on a page of fixed size: one band, and a barcode among its items.
#include <QList>
#include <QString>
#include <optional>

namespace core {

// Report units are tenths of a millimetre. Each sale line after the first lengthens the page
// by Trunc(40 x 2.8) = 112 units: every line gets a slot of that height in the detail band, so
// all copies of one receipt come out the same length.
inline constexpr int kReceiptUnitsPerLine = 40 * 28 / 10;
inline constexpr double kReceiptLineSlotMm = kReceiptUnitsPerLine / 10.0;
// Lengthening of the designed page for a sale of `lines` lines, in report units.
inline int receiptGrowthUnits(int lines)
{
    return lines > 1 ? kReceiptUnitsPerLine * (lines - 1) : 0;
}

struct ReceiptItem {
    // A barcode item prints its text, once its variables are filled in, as bars (Barcode.h).
    enum class Kind { Text, Line, Barcode };
    enum class Align { Left, Center, Right };
    Kind kind = Kind::Text;
    QString text;
    // Millimetres from the top left of the band's printable area.
    double x = 0, y = 0, width = 40, height = 4.2;
    double fontSize = 9; // points
    bool bold = false;
    Align align = Align::Left;
    // Printed only on a receipt with a member (the member block of a template).
    bool memberOnly = false;

    bool operator==(const ReceiptItem &) const = default;
};

enum class ReceiptBandKind { Header, Detail, Footer };

struct ReceiptBand {
    double height = 0; // millimetres; the detail band is always one line slot high
    QList<ReceiptItem> items;
    bool operator==(const ReceiptBand &) const = default;
};

struct ReceiptTemplate {
    QString name;           // shown in the designer
    double paperWidth = 58; // millimetres: 58 or 80 mm rolls, or a label's width
    // Millimetres: a label's fixed height, all of it the header band; 0 for a receipt, which is
    // as long as what it prints.
    double pageHeight = 0;
    double margin = 3;      // millimetres on every side
    QString fontFamily;     // a font with Chinese glyphs
    ReceiptBand header, detail, footer;

    ReceiptBand &band(ReceiptBandKind k);
    const ReceiptBand &band(ReceiptBandKind k) const;
    double contentWidth() const { return paperWidth - 2 * margin; }
    bool isLabel() const { return pageHeight > 0; }
    // The page as designed: header, one sale line, footer and the margins (report units).
    int designedHeightUnits() const;
    // The page of a sale with `lines` lines (report units).
    int pageHeightUnits(int lines) const { return designedHeightUnits() + receiptGrowthUnits(lines); }
    // Makes every band at least as high as its items reach, and keeps values sensible.
    void normalise();

    bool operator==(const ReceiptTemplate &) const = default;
};

// The height of one row of text of a font size (points), in millimetres.
double receiptRowHeightMm(double fontSize);

inline constexpr const char *kReceiptFont = "WenQuanYi Micro Hei";

// "样式一" … "样式六" to 1 … 6; 0 for anything else.
int receiptStyleNumber(const QString &style);
QString receiptStyleName(int number);
// The template file of a style number in the configuration folder.
QString receiptTemplatePath(const QString &configDir, int number);

// The template of the shift report printed at a handover (自定义报表7.json), after the six
// receipt styles.
inline constexpr int kShiftReportTemplate = 7;
// The label stuck on each piece (自定义报表8.json), 40 × 30 mm unless the shop changes it.
inline constexpr int kLabelTemplate = 8;
// The eight templates the program ships with: six receipt styles, the shift report and the label.
ReceiptTemplate defaultReceiptTemplate(int number);
// Writes the default templates (all eight) that are missing from the folder; a shop's own files are never
// touched. Throws FileError when a file cannot be written.
void ensureDefaultReceiptTemplates(const QString &configDir);

QByteArray receiptTemplateToJson(const ReceiptTemplate &t);
// Throws FileError (in Chinese) for text that is not a receipt template.
ReceiptTemplate receiptTemplateFromJson(const QByteArray &json);
// Reads a template file; throws FileError with a Chinese message when it cannot.
ReceiptTemplate loadReceiptTemplate(const QString &path);
// Writes the whole file or nothing; throws FileError when it cannot.
void saveReceiptTemplate(const ReceiptTemplate &t, const QString &path);
// Template `number` of the configuration folder, the defaults that are missing written first;
// throws FileError when it cannot be read.
ReceiptTemplate templateOf(const QString &configDir, int number);

} // namespace core
