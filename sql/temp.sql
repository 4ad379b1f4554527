-- Scratch tables of the workstation's temp.mdb (SQLite), where documents are composed
-- before they are posted. Nothing in them outlives the document, so a temp.mdb of an older
-- layout is simply emptied and built anew (its layout number is "pragma user_version").
-- Quantities and rates are DECIMAL(19,4), money is MONEY: four-decimal figures, as in the
-- main database.

-- layout 4

create table if not exists 销售临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 TEXT COLLATE NOCASE,
  商品名称 TEXT COLLATE NOCASE,
  商品类别 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  单价 MONEY,
  折扣率 DECIMAL(19,4),
  销售价 MONEY,
  数量 DECIMAL(19,4),
  金额合计 MONEY,
  原明细编号 INTEGER,
  条形码 TEXT
);

create table if not exists 入库临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品名称 TEXT COLLATE NOCASE,
  商品编码 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4),
  临时码 TEXT COLLATE NOCASE
);

create table if not exists 入库尺码临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4),
  临时码 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE
);

create table if not exists 出库临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品名称 TEXT COLLATE NOCASE,
  商品编码 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  临时码 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4),
  单价 MONEY,
  金额 MONEY
);

create table if not exists 出库尺码临时表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4),
  临时码 TEXT COLLATE NOCASE
);

create index if not exists 入库尺码临时表_临时码 on 入库尺码临时表 (临时码);
create index if not exists 出库尺码临时表_临时码 on 出库尺码临时表 (临时码);

create trigger if not exists 销售临时表_数量_四位小数 after update of 数量 on 销售临时表
  when new.数量 <> round(new.数量, 4)
begin
  update 销售临时表 set 数量 = round(new.数量, 4) where id = new.id;
end;
