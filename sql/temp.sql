-- Scratch tables of the workstation's temp.mdb (SQLite), where documents are composed
-- before they are posted. Created whenever they are missing.

create table if not exists 销售临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 TEXT COLLATE NOCASE,
  商品名称 TEXT COLLATE NOCASE,
  商品类别 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  单价 MONEY,
  折扣率 REAL,
  销售价 MONEY,
  数量 REAL,
  金额合计 MONEY
);

create table if not exists 入库临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品名称 TEXT COLLATE NOCASE,
  商品编码 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  数量 INTEGER,
  临时码 TEXT COLLATE NOCASE
);

create table if not exists 入库尺码临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  数量 INTEGER,
  临时码 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE
);

create table if not exists 出库临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品名称 TEXT COLLATE NOCASE,
  商品编码 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  临时码 TEXT COLLATE NOCASE,
  数量 MONEY,
  单价 MONEY,
  金额 MONEY
);

create table if not exists 出库尺码临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  数量 INTEGER,
  临时码 TEXT COLLATE NOCASE
);
