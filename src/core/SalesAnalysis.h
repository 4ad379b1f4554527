#pragma once
// The sales analysis ("销售分析"): what sold, when, in which categories, brands, sizes and
// colours, what did not sell, and what the members did, for a period and a branch or warehouse.
// Every figure is read from the summaries (销售日汇总, 销售商品汇总, 销售尺码汇总), brought up to
// date first (core/SalesSummaries.h): a year is its month rows and the week and day rows at its
// edges, never the lines.
// Returns are lines with negative pieces and amounts, so every sum already nets them off.
// Profit is the lines' own 利润 (amount less the pieces at the article's preset cost when sold).
#include "core/SalesQuery.h"
#include "core/SizeColorMatrix.h"

#include <QDate>

namespace core {

struct AnalysisScope {
    QDate from, to;         // whole days, both included
    QStringList warehouses; // empty: every warehouse, and the older lines that name none
    bool wholesale = true;  // 批发 beside the till's sales, returns and exchanges
};

// What the scope box offers: every warehouse, each branch with its warehouses, each warehouse.
struct ScopeChoice {
    QString caption;
    QStringList warehouses;
};
QList<ScopeChoice> scopeChoices(Connection &c);

enum class PeriodPreset { Today, ThisWeek, ThisMonth, Last30Days, ThisYear };
// The days of a preset up to `today` (a week starts on Monday).
std::pair<QDate, QDate> presetPeriod(PeriodPreset p, const QDate &today);

// The same number of days just before the period.
std::pair<QDate, QDate> previousPeriod(const QDate &from, const QDate &to);

// ---- 1. Sales, profit and receipts over time, beside the period before

enum class TrendStep { Day, Week, Month };
struct TrendPoint {
    QDate start; // first day of the day, week or month (within the period)
    Money amount, profit;
    Quantity pieces;
    qint64 receipts = 0; // receipts of sales; a return's receipt is not a customer served
};
struct SalesTrend {
    QList<TrendPoint> current, previous; // previous[i] stands beside current[i]
};
SalesTrend salesTrend(Connection &c, const AnalysisScope &s, TrendStep step);
QString trendLabel(const TrendPoint &p, TrendStep step);

// ---- 2. By category or brand

enum class GroupBy { Category, Brand };
struct GroupFigures {
    QString name; // empty: none recorded
    Money amount, profit;
    Quantity pieces;
};
// Largest amount first.
QList<GroupFigures> salesByGroup(Connection &c, const AnalysisScope &s, GroupBy by);
// Profit as a percentage of the amount, to two places; 0 without an amount.
Decimal marginPercent(Money amount, Money profit);

// ---- 3. Sell-through by size and colour

enum class Subject { Article, Category, Brand };
struct RanOut {
    QString size, color;
    QDateTime lastSold; // the last piece sold in the period
    Quantity sold;
};
struct SellThrough {
    int articles = 0; // articles the subject names
    // Net pieces received through purchase receipts (less purchase returns) in the period, sold
    // in the period, and in stock now; one grid of sizes and colours for all three.
    SizeColorMatrix received, sold, stock;
    // Cells sold in the period and without stock now, the earliest to run out first.
    QList<RanOut> ranOut;
};
SellThrough sellThrough(Connection &c, const AnalysisScope &s, Subject subject, const QString &key);
// Of the pieces there were to sell, the share sold: sold / (sold + stock), a percentage to two
// places. Purchase receipts without sizes (from before the program kept them) would leave a
// rate by "received" wrong, so stock now stands in for what was left.
Decimal sellThroughPercent(Quantity sold, Quantity stock);

// ---- 4. Best sellers and slow movers

struct ArticleFigures {
    qint64 code = 0;
    QString article, name;
    Quantity pieces;
    Money amount, profit;
};
QList<ArticleFigures> bestSellers(Connection &c, const AnalysisScope &s, int count, bool byAmount);

struct SlowMover {
    qint64 code = 0;
    QString article, name;
    Quantity stock;
    Money cost, stockValue; // 预设进价, stock x cost
    QDateTime lastSold;     // invalid: never sold
};
// Articles with stock in the scope's warehouses and no piece sold there for `days` days before
// `today`, the largest stock first, at most `count`.
QList<SlowMover> slowMovers(Connection &c, const AnalysisScope &s, int days, const QDate &today, int count);

// ---- 5. Members

struct MemberFigures {
    qint64 buyers = 0, receipts = 0, recharges = 0;
    Money amount, storedSpent, recharged;
    Decimal points;
};
// Over every warehouse: a receipt and a recharge name no warehouse.
MemberFigures memberFigures(Connection &c, const AnalysisScope &s);

// ---- Each view as a table: what the screen lists, prints and exports.

struct AnalysisTable {
    QList<SalesColumn> columns;
    std::vector<Row> rows;
};
AnalysisTable trendTable(const SalesTrend &t, TrendStep step);
AnalysisTable groupTable(const QList<GroupFigures> &g, GroupBy by);
AnalysisTable sizeTable(const SellThrough &t);
AnalysisTable ranOutTable(const SellThrough &t);
AnalysisTable bestSellerTable(const QList<ArticleFigures> &a);
AnalysisTable slowMoverTable(const QList<SlowMover> &a);
AnalysisTable memberTable(const MemberFigures &m);

} // namespace core
