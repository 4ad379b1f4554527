#include "shell/QueryGrid.h"

#include "db/Udm.h"
#include "shell/DialogParts.h"
#include "shell/MessageBox.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace ui {
using namespace db;

namespace {

// Enter on a row acts like a double click.
class ActivateOnEnter : public QObject {
public:
    ActivateOnEnter(QueryGrid *grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && grid_->view()->currentIndex().isValid()) {
                emit grid_->rowActivated(grid_->view()->currentIndex().row());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QueryGrid *grid_;
};

} // namespace

QueryGrid::QueryGrid(TDM &dm, QWidget *parent) : QWidget(parent), dm_(dm)
{
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("DBGrid"));
    model_ = new PagedTableModel(dm.main(), &dm.reader(), this);
    view_->setModel(model_);
    makeRowList(view_);
    view_->verticalHeader()->setDefaultSectionSize(24);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->installEventFilter(new ActivateOnEnter(this));
    footer_ = new QLabel(this);
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->hide();
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(view_, 1);
    l->addWidget(footer_);
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex &i) { emit rowActivated(i.row()); });
    connect(model_, &PagedTableModel::reloaded, this, [this] {
        for (int i = 0; i < widths_.size(); ++i)
            if (widths_[i] > 0)
                view_->setColumnWidth(i, widths_[i]);
        if (model_->rowCount() > 0 && !view_->currentIndex().isValid())
            view_->setCurrentIndex(model_->index(0, 0));
        updateFooter();
        emit reloaded();
    });
    connect(model_->source(), &PagedSource::countChanged, this, [this] { updateFooter(); });
    connect(model_->source(), &PagedSource::failed, this, [this](const QString &e) { Msg::error(this, e); });
}

void QueryGrid::setColumns(const QStringList &columns, const QStringList &titles, const QList<int> &widths)
{
    columns_ = columns;
    titles_ = titles.isEmpty() ? columns : titles;
    widths_ = widths;
    model_->setColumns(columns, titles_);
}

void QueryGrid::setSumColumns(const QStringList &columns)
{
    sums_ = columns;
    footer_->setVisible(!columns.isEmpty());
}

void QueryGrid::setQuery(const ListQuery &q)
{
    model_->setQuery(q);
}

void QueryGrid::clear()
{
    model_->setQuery(ListQuery::empty());
}

Value QueryGrid::currentValue(const QString &column) const
{
    const QModelIndex i = view_->currentIndex();
    return i.isValid() ? model_->value(i.row(), column) : Value();
}

QString QueryGrid::titleOf(const QString &column) const
{
    // A sum stands under its column, so it goes by the column's title.
    const int i = columns_.indexOf(column);
    return i >= 0 && i < titles_.size() ? titles_[i] : column;
}

void QueryGrid::updateFooter()
{
    if (sums_.isEmpty())
        return;
    PagedSource *s = model_->source();
    const QString count = s->countKnown() ? QStringLiteral("共 %1 条").arg(s->rowCount()) : QString();
    footer_->setText(count);
    if (!s->hasQuery() || s->rowCount() == 0) {
        QStringList parts{count};
        for (const QString &c : std::as_const(sums_))
            parts << QStringLiteral("%1：0").arg(titleOf(c));
        footer_->setText(parts.join(QStringLiteral("    ")));
        return;
    }
    s->sums(sums_, [this, count](const Row &r) {
        QStringList parts{count};
        for (int i = 0; i < sums_.size(); ++i)
            parts << QStringLiteral("%1：%2").arg(
                titleOf(sums_[i]),
                size_t(i) < r.size() ? fixed4::toString(r[size_t(i)].tenThousandths()) : QStringLiteral("0"));
        footer_->setText(parts.join(QStringLiteral("    ")));
    });
}

void printQueryGrid(QWidget *parent, TDM &dm, const QString &title, const QueryGrid &grid)
{
    PagedSource *s = grid.model()->source();
    if (!s->hasQuery())
        return;
    ResultSet rs;
    // Printed in the order the grid shows, nulls where the grid has them.
    const ListQuery &q = s->query();
    if (!Msg::attempt(parent,
                      [&] { rs = dm.main().run(q.select + PagedSource::orderClause(q.order), q.params); }))
        return;
    printRows(parent, title, grid.columns(), grid.titles(), rs, grid.footer()->text());
}

void printRows(QWidget *parent, const QString &title, const QStringList &columns, const QStringList &titles,
               const ResultSet &rs, const QString &footer)
{
    QString html = QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>")
                       .arg(title.toHtmlEscaped());
    for (const QString &t : titles)
        html += QStringLiteral("<th>%1</th>").arg(t.toHtmlEscaped());
    html += QStringLiteral("</tr>");
    QList<int> at;
    for (const QString &c : columns)
        at << rs.columnIndex(c);
    for (const Row &r : rs.rows) {
        html += QStringLiteral("<tr>");
        for (int c : at) {
            const Value v = c < 0 ? Value() : r[size_t(c)];
            html += QStringLiteral("<td%1>%2</td>")
                        .arg(isFigure(v.kind()) ? QStringLiteral(" align=\"right\"") : QString(),
                             v.asString().toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><p>%1</p>").arg(footer.toHtmlEscaped());
    QTextDocument doc;
    doc.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&doc](QPrinter *p) { doc.print(p); });
    preview.exec();
}

} // namespace ui
