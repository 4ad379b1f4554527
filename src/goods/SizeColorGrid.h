#pragma once
// The size-by-colour grid of an article: sizes as columns and colours as rows, both in the
// order they were added, with the headers in the first row and column and an empty corner.
// The main window shows stock in it; the pickers and entry dialogs type quantities into it.
#include <QTableWidget>

class SizeColorGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit SizeColorGrid(QWidget *parent = nullptr);

    // Lays the grid out for these sizes and colours; every data cell starts empty.
    void setAxes(const QStringList &sizes, const QStringList &colors);
    // Only the corner cell.
    void clearToCorner() { setAxes({}, {}); }
    void clearCells();
    void setEditableCells(bool editable);

    QStringList sizes() const { return sizes_; }
    QStringList colors() const { return colors_; }
    // The cell of the first column headed `size` and the first row headed `color`;
    // false when either has no header.
    bool setCellText(const QString &size, const QString &color, const QString &text);
    QString cellText(const QString &size, const QString &color) const;
    QString cellText(int row, int column) const;

private:
    QTableWidgetItem *headerItem(const QString &text) const;
    QStringList sizes_, colors_;
    bool editable_ = false;
};
