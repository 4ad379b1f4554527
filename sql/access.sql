-- Upgrade statements for the standalone database (SQLite), kind "access".
-- Each "-- version" line starts the statements of one version; a statement ends with a
-- semicolon at the end of a line. At start-up every statement newer than the database's
-- version row is run once, in this order; a statement that fails is skipped.
-- Figures: whole numbers are INTEGER; money is MONEY and every other figure that may hold
-- decimals (quantities, points, rates) is DECIMAL(19,4) or REAL. All of them hold four-decimal
-- figures in yuan or pieces, as whole numbers or as the nearest double (the data layer reads
-- them back exactly); a trigger keeps a balance that is changed by "x = x + :n" on its four
-- decimals. Up to version 2012.09.17.00.00 money was kept in ten-thousandths.
-- Text compares without regard to letter case (COLLATE NOCASE), as on the network server.

-- version 2012.09.17.00.00

create table if not exists 版本号 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  版本号 TEXT
);

create table 登陆 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  用户 TEXT COLLATE NOCASE,
  密码 TEXT,
  部门 TEXT COLLATE NOCASE,
  right1 TEXT, right2 TEXT, right3 TEXT, right4 TEXT, right5 TEXT,
  right6 TEXT, right7 TEXT, right8 TEXT, right9 TEXT
);

-- The first operator, only into an empty table: a second start never adds another admin.
insert into 登陆 (用户, 密码, 部门, right1, right2, right3, right4, right5, right6, right7, right8, right9)
  select 'admin', '', '总部', '11111111111111111111', '11111111111111111111', '11111111111111111111',
         '11111111111111111111', '11111111111111111111', '11111111111111111111', '11111111111111111111',
         '11111111111111111111', '11111111111111111111'
  where not exists (select 1 from 登陆);

create table 分店 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  分店 TEXT COLLATE NOCASE
);

create table 库房名称 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  库房名称 TEXT COLLATE NOCASE,
  所属分店 TEXT COLLATE NOCASE
);

create table 商品类型 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品类型 TEXT COLLATE NOCASE
);

create table 品牌 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  品牌 TEXT COLLATE NOCASE
);

create table 尺码规则 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  尺码规则 TEXT COLLATE NOCASE
);

create table 商品尺码 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  尺码规则 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE
);

create table 颜色组 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  颜色组 TEXT COLLATE NOCASE
);

create table 颜色列表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  颜色组 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE
);

create table 商品列表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品名称 TEXT COLLATE NOCASE,
  商品类别 TEXT COLLATE NOCASE,
  品牌 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  尺码规则 TEXT COLLATE NOCASE,
  颜色组 TEXT COLLATE NOCASE,
  零售价格 MONEY,
  预设进价 MONEY,
  备注 TEXT COLLATE NOCASE,
  数量 INTEGER
);

create table 零售会员 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  客户类型 TEXT COLLATE NOCASE,
  客户地区 TEXT COLLATE NOCASE,
  联系电话 TEXT COLLATE NOCASE,
  客户姓名 TEXT COLLATE NOCASE,
  客户单位 TEXT COLLATE NOCASE,
  身份证号 TEXT COLLATE NOCASE,
  生日 DATE,
  联系地址 TEXT COLLATE NOCASE,
  客户备注 TEXT COLLATE NOCASE,
  信用等级 TEXT COLLATE NOCASE,
  购物次数 INTEGER,
  购物金额 MONEY,
  积分 REAL,
  手工编码 TEXT COLLATE NOCASE,
  黑名单 TEXT COLLATE NOCASE,
  QQ TEXT COLLATE NOCASE,
  帐户余额 MONEY,
  生日月 INTEGER,
  生日日 INTEGER
);

create table 客户类型 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  客户类型 TEXT COLLATE NOCASE,
  折扣率 REAL
);

create table 区域 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  区域 TEXT COLLATE NOCASE
);

create table 导购员 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  姓名 TEXT COLLATE NOCASE
);

create table 供货商 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  供货商名称 TEXT COLLATE NOCASE,
  联系人 TEXT COLLATE NOCASE,
  联系电话 TEXT COLLATE NOCASE,
  联系地址 TEXT COLLATE NOCASE,
  备注 TEXT COLLATE NOCASE,
  我方应付金额 MONEY
);

create table 批发客户资料 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  客户名称 TEXT COLLATE NOCASE,
  联系人 TEXT COLLATE NOCASE,
  联系电话 TEXT COLLATE NOCASE,
  联系地址 TEXT COLLATE NOCASE,
  备注 TEXT COLLATE NOCASE,
  我方应收金额 MONEY
);

create table 库存总表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 INTEGER,
  库房名称 TEXT COLLATE NOCASE,
  商品名称 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  数量 INTEGER
);

create table 库存尺码表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 INTEGER,
  商品尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  库房名称 TEXT COLLATE NOCASE,
  数量 INTEGER
);

create table 出库入库总表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  单据编号 TEXT COLLATE NOCASE,
  货单辅助编号 TEXT COLLATE NOCASE,
  单据类型 TEXT COLLATE NOCASE,
  填表日期 DATE,
  库房名称 TEXT COLLATE NOCASE,
  应付货款 MONEY,
  实付货款 MONEY,
  经手员工 TEXT COLLATE NOCASE,
  备注 TEXT COLLATE NOCASE
);

create table 出库入库明细表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  填表日期 DATE,
  单据编号 TEXT COLLATE NOCASE,
  库房名称 TEXT COLLATE NOCASE,
  经手员工 TEXT COLLATE NOCASE,
  单据类型 TEXT COLLATE NOCASE,
  商品编码 INTEGER,
  商品名称 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  数量 INTEGER,
  进价 MONEY,
  金额 MONEY
);

create table 批发明细表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  填表日期 DATE,
  单据编号 TEXT COLLATE NOCASE,
  库房名称 TEXT COLLATE NOCASE,
  经手员工 TEXT COLLATE NOCASE,
  单据类型 TEXT COLLATE NOCASE,
  商品编码 INTEGER,
  商品名称 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  数量 INTEGER,
  进价 MONEY,
  金额 MONEY
);

create table 销售总表 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  销售辅助单号 TEXT COLLATE NOCASE,
  销售单号 TEXT COLLATE NOCASE,
  销售类型 TEXT COLLATE NOCASE,
  日期时间 DATETIME,
  操作员 TEXT COLLATE NOCASE,
  导购员 TEXT COLLATE NOCASE,
  折后金额 MONEY,
  现金收入 MONEY,
  账户支付 MONEY,
  代金卷 MONEY,
  信用卡收取 MONEY,
  收款方式 TEXT COLLATE NOCASE,
  签单人 TEXT COLLATE NOCASE,
  会员卡号 TEXT COLLATE NOCASE,
  获取积分 REAL,
  交班完毕 TEXT COLLATE NOCASE
);

create table 销售明细表 (
  编号 INTEGER PRIMARY KEY AUTOINCREMENT,
  销售单号 TEXT COLLATE NOCASE,
  销售类型 TEXT COLLATE NOCASE,
  日期时间 DATETIME,
  操作员 TEXT COLLATE NOCASE,
  品名 TEXT COLLATE NOCASE,
  条形码 TEXT COLLATE NOCASE,
  计量单位 TEXT COLLATE NOCASE,
  商品类别 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  销售价 MONEY,
  打折 REAL,
  数量 REAL,
  可退数量 REAL,
  金额合计 MONEY,
  利润 MONEY
);

create table 充值记录 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  客户编号 INTEGER,
  客户姓名 TEXT COLLATE NOCASE,
  客户类型 TEXT COLLATE NOCASE,
  客户地区 TEXT COLLATE NOCASE,
  联系电话 TEXT COLLATE NOCASE,
  充值前余额 MONEY,
  充值金额 MONEY,
  充值后余额 MONEY,
  充值时间 DATETIME
);

create table 积分兑换记录 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  客户编号 INTEGER,
  客户姓名 TEXT COLLATE NOCASE,
  兑换日期 DATE,
  兑换礼品 TEXT COLLATE NOCASE,
  兑换积分 REAL,
  备注 TEXT COLLATE NOCASE
);

-- One row per stock key, so that booking stock is a single upsert.
create unique index 库存总表_键 on 库存总表 (商品编码, 库房名称);
create unique index 库存尺码表_键 on 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称);
-- Two workstations can never store the same document or sale number.
create unique index 出库入库总表_单据编号 on 出库入库总表 (单据编号);
create unique index 销售总表_销售单号 on 销售总表 (销售单号);

create index 登陆_用户 on 登陆 (用户);
create index 商品列表_货号 on 商品列表 (货号);
create index 零售会员_手工编码 on 零售会员 (手工编码);
create index 商品尺码_尺码规则 on 商品尺码 (尺码规则, id);
create index 颜色列表_颜色组 on 颜色列表 (颜色组, id);
create index 库存尺码表_库房 on 库存尺码表 (库房名称, 商品编码);
-- The main window's stock list groups by article, with or without a warehouse: covering
-- indexes let it read the rows in order without touching the table.
create index 库存总表_列表 on 库存总表 (商品编码, 商品名称, 货号, 数量);
create index 库存总表_库房 on 库存总表 (库房名称, 商品编码, 商品名称, 货号, 数量);
create index 出库入库总表_填表日期 on 出库入库总表 (填表日期);
create index 出库入库总表_辅助编号 on 出库入库总表 (货单辅助编号);
create index 出库入库明细表_单据编号 on 出库入库明细表 (单据编号);
create index 出库入库明细表_商品编码 on 出库入库明细表 (商品编码);
create index 批发明细表_单据编号 on 批发明细表 (单据编号);
create index 批发明细表_商品编码 on 批发明细表 (商品编码);
create index 销售总表_日期时间 on 销售总表 (日期时间);
create index 销售总表_辅助单号 on 销售总表 (销售辅助单号);
create index 销售总表_会员卡号 on 销售总表 (会员卡号);
create index 销售明细表_销售单号 on 销售明细表 (销售单号);
create index 销售明细表_日期时间 on 销售明细表 (日期时间);
create index 充值记录_客户编号 on 充值记录 (客户编号);
create index 充值记录_充值时间 on 充值记录 (充值时间);

-- version 2026.12.13.00.01

-- Money in yuan instead of ten-thousandths, once: the mark keeps a second run (a lost
-- version row) from dividing again.
create table if not exists 升级标记 (id INTEGER PRIMARY KEY AUTOINCREMENT, 名称 TEXT);

update 商品列表 set 零售价格 = 零售价格 / 10000.0, 预设进价 = 预设进价 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 零售会员 set 购物金额 = 购物金额 / 10000.0, 帐户余额 = 帐户余额 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 供货商 set 我方应付金额 = 我方应付金额 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 批发客户资料 set 我方应收金额 = 我方应收金额 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 出库入库总表 set 应付货款 = 应付货款 / 10000.0, 实付货款 = 实付货款 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 出库入库明细表 set 进价 = 进价 / 10000.0, 金额 = 金额 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 批发明细表 set 进价 = 进价 / 10000.0, 金额 = 金额 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 销售总表 set 折后金额 = 折后金额 / 10000.0, 现金收入 = 现金收入 / 10000.0, 账户支付 = 账户支付 / 10000.0, 代金卷 = 代金卷 / 10000.0, 信用卡收取 = 信用卡收取 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 销售明细表 set 销售价 = 销售价 / 10000.0, 金额合计 = 金额合计 / 10000.0, 利润 = 利润 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

update 充值记录 set 充值前余额 = 充值前余额 / 10000.0, 充值金额 = 充值金额 / 10000.0, 充值后余额 = 充值后余额 / 10000.0
  where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

insert into 升级标记 (名称) select '金额以元保存' where not exists (select 1 from 升级标记 where 名称 = '金额以元保存');

-- Quantities may hold fractions (the till sells 2.5 metres of cloth): their tables are rebuilt
-- with DECIMAL(19,4), keeping every row, its key and the table's key sequence.

create table 商品列表_新 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品名称 TEXT COLLATE NOCASE,
  商品类别 TEXT COLLATE NOCASE,
  品牌 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  尺码规则 TEXT COLLATE NOCASE,
  颜色组 TEXT COLLATE NOCASE,
  零售价格 MONEY,
  预设进价 MONEY,
  备注 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4)
);
insert into 商品列表_新 (id, 商品名称, 商品类别, 品牌, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 备注, 数量)
  select id, 商品名称, 商品类别, 品牌, 货号, 尺码规则, 颜色组, 零售价格, 预设进价, 备注, 数量 from 商品列表;
update sqlite_sequence set seq = max(seq, coalesce((select seq from sqlite_sequence where name = '商品列表'), 0))
  where name = '商品列表_新';
drop table 商品列表;
alter table 商品列表_新 rename to 商品列表;
create index 商品列表_货号 on 商品列表 (货号);

create table 库存总表_新 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 INTEGER,
  库房名称 TEXT COLLATE NOCASE,
  商品名称 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4)
);
insert into 库存总表_新 (id, 商品编码, 库房名称, 商品名称, 货号, 数量)
  select id, 商品编码, 库房名称, 商品名称, 货号, 数量 from 库存总表;
update sqlite_sequence set seq = max(seq, coalesce((select seq from sqlite_sequence where name = '库存总表'), 0))
  where name = '库存总表_新';
drop table 库存总表;
alter table 库存总表_新 rename to 库存总表;
create unique index 库存总表_键 on 库存总表 (商品编码, 库房名称);
create index 库存总表_列表 on 库存总表 (商品编码, 商品名称, 货号, 数量);
create index 库存总表_库房 on 库存总表 (库房名称, 商品编码, 商品名称, 货号, 数量);

create table 库存尺码表_新 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 INTEGER,
  商品尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  库房名称 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4)
);
insert into 库存尺码表_新 (id, 商品编码, 商品尺码, 颜色, 库房名称, 数量)
  select id, 商品编码, 商品尺码, 颜色, 库房名称, 数量 from 库存尺码表;
update sqlite_sequence set seq = max(seq, coalesce((select seq from sqlite_sequence where name = '库存尺码表'), 0))
  where name = '库存尺码表_新';
drop table 库存尺码表;
alter table 库存尺码表_新 rename to 库存尺码表;
create unique index 库存尺码表_键 on 库存尺码表 (商品编码, 商品尺码, 颜色, 库房名称);
create index 库存尺码表_库房 on 库存尺码表 (库房名称, 商品编码);

create table 出库入库明细表_新 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  填表日期 DATE,
  单据编号 TEXT COLLATE NOCASE,
  库房名称 TEXT COLLATE NOCASE,
  经手员工 TEXT COLLATE NOCASE,
  单据类型 TEXT COLLATE NOCASE,
  商品编码 INTEGER,
  商品名称 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4),
  进价 MONEY,
  金额 MONEY
);
insert into 出库入库明细表_新 (id, 填表日期, 单据编号, 库房名称, 经手员工, 单据类型, 商品编码, 商品名称, 货号, 数量, 进价, 金额)
  select id, 填表日期, 单据编号, 库房名称, 经手员工, 单据类型, 商品编码, 商品名称, 货号, 数量, 进价, 金额 from 出库入库明细表;
update sqlite_sequence set seq = max(seq, coalesce((select seq from sqlite_sequence where name = '出库入库明细表'), 0))
  where name = '出库入库明细表_新';
drop table 出库入库明细表;
alter table 出库入库明细表_新 rename to 出库入库明细表;
create index 出库入库明细表_单据编号 on 出库入库明细表 (单据编号);
create index 出库入库明细表_商品编码 on 出库入库明细表 (商品编码);

create table 批发明细表_新 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  填表日期 DATE,
  单据编号 TEXT COLLATE NOCASE,
  库房名称 TEXT COLLATE NOCASE,
  经手员工 TEXT COLLATE NOCASE,
  单据类型 TEXT COLLATE NOCASE,
  商品编码 INTEGER,
  商品名称 TEXT COLLATE NOCASE,
  货号 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4),
  进价 MONEY,
  金额 MONEY
);
insert into 批发明细表_新 (id, 填表日期, 单据编号, 库房名称, 经手员工, 单据类型, 商品编码, 商品名称, 货号, 数量, 进价, 金额)
  select id, 填表日期, 单据编号, 库房名称, 经手员工, 单据类型, 商品编码, 商品名称, 货号, 数量, 进价, 金额 from 批发明细表;
update sqlite_sequence set seq = max(seq, coalesce((select seq from sqlite_sequence where name = '批发明细表'), 0))
  where name = '批发明细表_新';
drop table 批发明细表;
alter table 批发明细表_新 rename to 批发明细表;
create index 批发明细表_单据编号 on 批发明细表 (单据编号);
create index 批发明细表_商品编码 on 批发明细表 (商品编码);

-- A balance changed by "x = x + :n" stays on its four decimals: adding doubles would let it
-- drift by a hair (0.1 + 0.2), enough to make "x <> 0" true for an empty stock.
create trigger 商品列表_数量_四位小数 after update of 数量 on 商品列表
  when new.数量 <> round(new.数量, 4)
begin
  update 商品列表 set 数量 = round(new.数量, 4) where id = new.id;
end;

create trigger 库存总表_数量_四位小数 after update of 数量 on 库存总表
  when new.数量 <> round(new.数量, 4)
begin
  update 库存总表 set 数量 = round(new.数量, 4) where id = new.id;
end;

create trigger 库存尺码表_数量_四位小数 after update of 数量 on 库存尺码表
  when new.数量 <> round(new.数量, 4)
begin
  update 库存尺码表 set 数量 = round(new.数量, 4) where id = new.id;
end;

create trigger 零售会员_帐户余额_四位小数 after update of 帐户余额 on 零售会员
  when new.帐户余额 <> round(new.帐户余额, 4)
begin
  update 零售会员 set 帐户余额 = round(new.帐户余额, 4) where id = new.id;
end;

create trigger 零售会员_积分_四位小数 after update of 积分 on 零售会员
  when new.积分 <> round(new.积分, 4)
begin
  update 零售会员 set 积分 = round(new.积分, 4) where id = new.id;
end;

create trigger 供货商_我方应付金额_四位小数 after update of 我方应付金额 on 供货商
  when new.我方应付金额 <> round(new.我方应付金额, 4)
begin
  update 供货商 set 我方应付金额 = round(new.我方应付金额, 4) where id = new.id;
end;

create trigger 批发客户资料_我方应收金额_四位小数 after update of 我方应收金额 on 批发客户资料
  when new.我方应收金额 <> round(new.我方应收金额, 4)
begin
  update 批发客户资料 set 我方应收金额 = round(new.我方应收金额, 4) where id = new.id;
end;

-- version 2026.12.13.00.02

-- Earlier upgrades could add a second "admin" with an empty password at every start; the
-- copies go, and one name is one operator from now on.
delete from 登陆 where 用户 = 'admin' and 密码 = '' and id > (select min(id) from 登陆 where 用户 = 'admin');
create unique index 登陆_用户名 on 登陆 (用户);

-- version 2026.12.13.00.03

-- Article numbers and names are searched by any part of them ("like '%x%'"): a trigram index
-- answers that without reading every article, kept in step with the goods by triggers.
create virtual table if not exists 商品检索 using fts5(货号, 商品名称, content='商品列表', content_rowid='id', tokenize='trigram');
insert into 商品检索(商品检索) values ('rebuild');
create trigger 商品检索_新增 after insert on 商品列表
begin
  insert into 商品检索 (rowid, 货号, 商品名称) values (new.id, new.货号, new.商品名称);
end;
create trigger 商品检索_删除 after delete on 商品列表
begin
  insert into 商品检索 (商品检索, rowid, 货号, 商品名称) values ('delete', old.id, old.货号, old.商品名称);
end;
create trigger 商品检索_修改 after update of 货号, 商品名称 on 商品列表
begin
  insert into 商品检索 (商品检索, rowid, 货号, 商品名称) values ('delete', old.id, old.货号, old.商品名称);
  insert into 商品检索 (rowid, 货号, 商品名称) values (new.id, new.货号, new.商品名称);
end;
-- The stock list of one warehouse walks its rows in goods-code order.
create index if not exists 库存总表_库房商品 on 库存总表 (库房名称, 商品编码);

-- version 2026.12.13.30.00

-- The sales query lists the sales of a period newest first (the time, then the row number):
-- 销售明细表_日期时间 and 销售总表_日期时间 already serve both, as every index here ends with the
-- row number.

-- version 2026.12.13.40.00

-- The last number drawn for each kind of document and day: the next number reads and raises one
-- row instead of reading every number of the day, which a busy day made slower with every sale.
create table 单号计数 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  前缀 TEXT,
  日期 TEXT,
  序号 INTEGER
);
create unique index 单号计数_键 on 单号计数 (前缀, 日期);

-- version 2026.12.13.50.00

-- A balance is put back on its four decimals only when it holds decimals. round() goes through
-- the engine's text form of a double, whose last digits are not exact past fifteen: a whole
-- stock of 1800000000000000 pieces came back one piece short. A whole figure is an integer and
-- never drifts.
drop trigger if exists 商品列表_数量_四位小数;
create trigger 商品列表_数量_四位小数 after update of 数量 on 商品列表
  when typeof(new.数量) = 'real' and new.数量 <> round(new.数量, 4)
begin
  update 商品列表 set 数量 = round(new.数量, 4) where id = new.id;
end;

drop trigger if exists 库存总表_数量_四位小数;
create trigger 库存总表_数量_四位小数 after update of 数量 on 库存总表
  when typeof(new.数量) = 'real' and new.数量 <> round(new.数量, 4)
begin
  update 库存总表 set 数量 = round(new.数量, 4) where id = new.id;
end;

drop trigger if exists 库存尺码表_数量_四位小数;
create trigger 库存尺码表_数量_四位小数 after update of 数量 on 库存尺码表
  when typeof(new.数量) = 'real' and new.数量 <> round(new.数量, 4)
begin
  update 库存尺码表 set 数量 = round(new.数量, 4) where id = new.id;
end;

drop trigger if exists 零售会员_帐户余额_四位小数;
create trigger 零售会员_帐户余额_四位小数 after update of 帐户余额 on 零售会员
  when typeof(new.帐户余额) = 'real' and new.帐户余额 <> round(new.帐户余额, 4)
begin
  update 零售会员 set 帐户余额 = round(new.帐户余额, 4) where id = new.id;
end;

drop trigger if exists 零售会员_积分_四位小数;
create trigger 零售会员_积分_四位小数 after update of 积分 on 零售会员
  when typeof(new.积分) = 'real' and new.积分 <> round(new.积分, 4)
begin
  update 零售会员 set 积分 = round(new.积分, 4) where id = new.id;
end;

drop trigger if exists 供货商_我方应付金额_四位小数;
create trigger 供货商_我方应付金额_四位小数 after update of 我方应付金额 on 供货商
  when typeof(new.我方应付金额) = 'real' and new.我方应付金额 <> round(new.我方应付金额, 4)
begin
  update 供货商 set 我方应付金额 = round(new.我方应付金额, 4) where id = new.id;
end;

drop trigger if exists 批发客户资料_我方应收金额_四位小数;
create trigger 批发客户资料_我方应收金额_四位小数 after update of 我方应收金额 on 批发客户资料
  when typeof(new.我方应收金额) = 'real' and new.我方应收金额 <> round(new.我方应收金额, 4)
begin
  update 批发客户资料 set 我方应收金额 = round(new.我方应收金额, 4) where id = new.id;
end;

-- version 2026.12.13.60.00

-- Each sales line names its article, so that goods returned against a receipt go back to the
-- article they were sold as, whatever its name has become since.
alter table 销售明细表 add column 商品编码 INTEGER;

-- version 2026.12.13.70.00

-- A return names the receipt it takes goods back from, and each returned line the line it
-- returns: the receipt's remaining 可退数量 and what earlier returns refunded are read from them.
alter table 销售总表 add column 原销售单号 TEXT COLLATE NOCASE;
alter table 销售明细表 add column 原明细编号 INTEGER;
create index 销售总表_原销售单号 on 销售总表 (原销售单号);
-- A return lowers 可退数量 by "x = x - :n": kept on four decimals like every balance moved so.
create trigger 销售明细表_可退数量_四位小数 after update of 可退数量 on 销售明细表
  when typeof(new.可退数量) = 'real' and new.可退数量 <> round(new.可退数量, 4)
begin
  update 销售明细表 set 可退数量 = round(new.可退数量, 4) where 编号 = new.编号;
end;
-- Returns without a receipt get a right of their own (the fourth of the sales rights); whoever
-- could use the till could take goods back until now and still can.
update 登陆 set right4 = substr(coalesce(right4, '') || '000', 1, 3) || substr(coalesce(right4, '') || '0', 1, 1)
  where length(coalesce(right4, '')) < 4;

-- version 2026.12.13.71.00

-- One row per restore of a backup: every workstation notes the last mark when it starts, and a
-- posting that finds a newer one is refused, so nobody posts into restored data with the
-- picture of the old data still on screen.
create table 数据恢复记录 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  标记 TEXT,
  恢复时间 DATETIME,
  备份文件 TEXT
);

-- version 2026.12.13.90.00

-- Goods moved from one warehouse to another (库存调拨): the document's 库房名称 is where they
-- came from, 调入库房 where they went.
alter table 出库入库总表 add column 调入库房 TEXT COLLATE NOCASE;

-- A stocktake of one warehouse, optionally of some categories or brands only (one name a line;
-- empty: all). It is counted over as many sittings and workstations as it takes, then posted
-- once: 单据编号 is the number of its "库存盘点" document, 未盘商品 what became of the articles
-- nobody counted ('不变' or '清零').
create table 盘点单 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  库房名称 TEXT COLLATE NOCASE,
  商品类别 TEXT COLLATE NOCASE,
  品牌 TEXT COLLATE NOCASE,
  开始时间 DATETIME,
  经手员工 TEXT COLLATE NOCASE,
  状态 TEXT COLLATE NOCASE,
  未盘商品 TEXT COLLATE NOCASE,
  单据编号 TEXT COLLATE NOCASE,
  过账时间 DATETIME
);

-- What the books held per article, size and colour when the count began: the posting adds
-- (counted - this) to the stock, so that what was sold meanwhile stays sold.
create table 盘点明细 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  盘点编号 INTEGER,
  商品编码 INTEGER,
  商品尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  账面数量 DECIMAL(19,4)
);
create index 盘点明细_盘点编号 on 盘点明细 (盘点编号, 商品编码);

-- Every confirmation of counted pieces is a row of its own: several workstations counting
-- racks of one count at once only ever insert, and the count of a key is the sum of its rows.
create table 盘点录入 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  盘点编号 INTEGER,
  商品编码 INTEGER,
  商品尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4),
  录入时间 DATETIME,
  操作员 TEXT COLLATE NOCASE
);
create index 盘点录入_盘点编号 on 盘点录入 (盘点编号, 商品编码);

-- The transfer and the stocktake are the third and fourth stock rights: whoever could receive
-- purchases (the first) may move and count stock too.
update 登陆 set right3 = substr(coalesce(right3, '') || '00', 1, 2) || substr(coalesce(right3, '') || '0', 1, 1) || substr(coalesce(right3, '') || '0', 1, 1)
  where length(coalesce(right3, '')) < 4;

-- version 2026.12.13.99.00

-- Shifts at the till: each one an operator's on one workstation, from the opening float to the
-- handover. A till's receipt and a cash recharge carry the shift they were taken in, written by
-- their posting while the shift's row is locked, so a handover counts each of them exactly once.
create table 交班记录 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  操作员 TEXT COLLATE NOCASE,
  工作站 TEXT COLLATE NOCASE,
  分店 TEXT COLLATE NOCASE,
  状态 TEXT COLLATE NOCASE,
  开班时间 DATETIME,
  交班时间 DATETIME,
  备用金 MONEY,
  单数 INTEGER,
  退货单数 INTEGER,
  销售金额 MONEY,
  退货金额 MONEY,
  现金收入 MONEY,
  账户支付 MONEY,
  信用卡收取 MONEY,
  代金卷 MONEY,
  签单金额 MONEY,
  充值现金 MONEY,
  应有现金 MONEY,
  实点现金 MONEY,
  长短款 MONEY,
  点钞明细 TEXT COLLATE NOCASE,
  备注 TEXT COLLATE NOCASE
);
create index 交班记录_开班时间 on 交班记录 (开班时间);
-- One open shift per operator and workstation, however many tills open one at once.
create unique index 交班记录_当班 on 交班记录 (操作员, 工作站) where 状态 = '当班';
alter table 销售总表 add column 班次编号 INTEGER;
alter table 充值记录 add column 班次编号 INTEGER;
create index 销售总表_班次编号 on 销售总表 (班次编号);
create index 充值记录_班次编号 on 充值记录 (班次编号);

-- version 2026.12.14.10.00

-- The sales analysis reads a year of sales from summaries instead of from the lines: each day's
-- totals per warehouse, and each article's (and each of its sizes') figures per day, per week
-- (期间 its Monday), per month and for all time, so that a year is its months, at most a few
-- weeks and six days at each edge. Wholesale is kept in columns of its own beside the totals,
-- which count every kind of sale: a till's sale and a wholesale sale of one article share a row.
-- A line names the warehouse its goods left (older lines have none: they count only under every
-- warehouse).
alter table 销售明细表 add column 库房名称 TEXT COLLATE NOCASE;

-- 单数 counts receipts that served a customer (a return's does not), 批发单数 those of wholesale.
create table 销售日汇总 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  日期 TEXT,
  库房名称 TEXT COLLATE NOCASE,
  金额 MONEY,
  利润 MONEY,
  数量 DECIMAL(19,4),
  单数 INTEGER,
  批发金额 MONEY,
  批发利润 MONEY,
  批发数量 DECIMAL(19,4),
  批发单数 INTEGER
);
create unique index 销售日汇总_键 on 销售日汇总 (日期, 库房名称);

-- 粒度: 'D' a day (期间 2026-04-09), 'W' a week (期间 its Monday), 'M' a month (期间 2026-04),
-- 'A' all time (期间 empty). 最后售出 is the last piece sold of any kind, 零售最后售出 the last
-- one not sold wholesale. An article's category and brand are read with the article when asked,
-- so a changed brand moves its history along.
create table 销售商品汇总 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  粒度 TEXT,
  期间 TEXT,
  库房名称 TEXT COLLATE NOCASE,
  商品编码 INTEGER,
  金额 MONEY,
  利润 MONEY,
  数量 DECIMAL(19,4),
  批发金额 MONEY,
  批发利润 MONEY,
  批发数量 DECIMAL(19,4),
  最后售出 DATETIME,
  零售最后售出 DATETIME
);
create unique index 销售商品汇总_键 on 销售商品汇总 (粒度, 期间, 库房名称, 商品编码);
-- The figures beside the key: a year's rows are read from the index alone.
create index 销售商品汇总_数字 on 销售商品汇总 (粒度, 期间, 库房名称, 商品编码, 金额, 利润, 数量, 批发金额, 批发利润, 批发数量, 最后售出, 零售最后售出);
create index 销售商品汇总_商品 on 销售商品汇总 (商品编码, 粒度);

create table 销售尺码汇总 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  商品编码 INTEGER,
  粒度 TEXT,
  期间 TEXT,
  库房名称 TEXT COLLATE NOCASE,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4),
  批发数量 DECIMAL(19,4),
  最后售出 DATETIME,
  零售最后售出 DATETIME
);
create unique index 销售尺码汇总_键 on 销售尺码汇总 (商品编码, 粒度, 期间, 库房名称, 尺码, 颜色);
create index 销售尺码汇总_数字 on 销售尺码汇总 (商品编码, 粒度, 期间, 库房名称, 尺码, 颜色, 数量, 批发数量, 最后售出, 零售最后售出);

-- The lines not yet in the summaries, by their 编号. A posting only adds its own lines here and
-- touches no row another till writes; the analysis moves them into the summaries when it reads.
create table 销售待汇总 (
  编号 INTEGER PRIMARY KEY
);
create trigger 销售明细表_汇总 after insert on 销售明细表
  when new.日期时间 is not null
begin
  insert into 销售待汇总 (编号) values (new.编号);
end;

-- The sizes and colours of the stock documents, so that what came in can be set against what
-- went out size by size.
create table 出库入库尺码明细 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  填表日期 DATE,
  单据编号 TEXT COLLATE NOCASE,
  库房名称 TEXT COLLATE NOCASE,
  单据类型 TEXT COLLATE NOCASE,
  商品编码 INTEGER,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  数量 DECIMAL(19,4)
);
create index 出库入库尺码明细_商品 on 出库入库尺码明细 (商品编码, 填表日期);
create index 出库入库尺码明细_单据编号 on 出库入库尺码明细 (单据编号);

-- The members' receipts of a period, read without touching the others.
create index 销售总表_会员 on 销售总表 (日期时间, 会员卡号, 折后金额, 账户支付, 获取积分) where 会员卡号 <> '';

-- The sales already in the books wait for the first analysis like any new line; a second run
-- starts the summaries again from the lines.
delete from 销售日汇总;
delete from 销售商品汇总;
delete from 销售尺码汇总;
insert or ignore into 销售待汇总 (编号) select 编号 from 销售明细表 where 日期时间 is not null;

-- version 2026.12.14.15.00

create index if not exists 出库入库尺码明细_商品尺码 on 出库入库尺码明细 (商品编码, 填表日期, 单据类型, 库房名称, 尺码, 颜色, 数量);
drop index if exists 出库入库尺码明细_商品;

-- version 2026.12.14.20.00

-- A barcode for each size and colour of an article: made by the shop (EAN-13 in the in-store
-- range 20-29, 来源 '店内') or taken from the supplier's own label (来源 '供货商'). A barcode
-- names exactly one piece, and a piece has one barcode. Barcodes are kept in capitals and
-- compared exactly, so a scan never finds a different piece.
create table 商品条码 (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  条形码 TEXT,
  商品编码 INTEGER,
  尺码 TEXT COLLATE NOCASE,
  颜色 TEXT COLLATE NOCASE,
  来源 TEXT COLLATE NOCASE
);
create unique index 商品条码_条形码 on 商品条码 (条形码);
create unique index 商品条码_商品 on 商品条码 (商品编码, 尺码, 颜色);
