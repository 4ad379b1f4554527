#include "SizeColorGrid.h"

#include <QHeaderView>

SizeColorGrid::SizeColorGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(56);
    verticalHeader()->setDefaultSectionSize(24);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    clearToCorner();
}

QTableWidgetItem *SizeColorGrid::headerItem(const QString &text) const
{
    auto *it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled);
    it->setBackground(palette().button());
    it->setTextAlignment(Qt::AlignCenter);
    return it;
}

void SizeColorGrid::setAxes(const QStringList &sizes, const QStringList &colors)
{
    sizes_ = sizes;
    colors_ = colors;
    clear();
    setRowCount(int(colors.size()) + 1);
    setColumnCount(int(sizes.size()) + 1);
    setItem(0, 0, headerItem(QString()));
    for (int c = 0; c < sizes.size(); ++c)
        setItem(0, c + 1, headerItem(sizes[c]));
    for (int r = 0; r < colors.size(); ++r)
        setItem(r + 1, 0, headerItem(colors[r]));
    clearCells();
}

void SizeColorGrid::clearCells()
{
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c) {
            auto *it = new QTableWidgetItem;
            it->setTextAlignment(Qt::AlignCenter);
            it->setFlags(editable_ ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(r, c, it);
        }
}

void SizeColorGrid::setEditableCells(bool editable)
{
    editable_ = editable;
    setEditTriggers(editable ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    for (int r = 1; r < rowCount(); ++r)
        for (int c = 1; c < columnCount(); ++c)
            if (auto *it = item(r, c))
                it->setFlags(editable ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
}

bool SizeColorGrid::setCellText(const QString &size, const QString &color, const QString &text)
{
    const int c = int(sizes_.indexOf(size)), r = int(colors_.indexOf(color));
    if (c < 0 || r < 0)
        return false;
    item(r + 1, c + 1)->setText(text);
    return true;
}

QString SizeColorGrid::cellText(const QString &size, const QString &color) const
{
    const int c = int(sizes_.indexOf(size)), r = int(colors_.indexOf(color));
    return c < 0 || r < 0 ? QString() : cellText(r + 1, c + 1);
}

QString SizeColorGrid::cellText(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}
