#pragma once
class TDM;
class TFmain;
struct OperatorContext;

// The goods master-data screens, joined to the main window's "基础资料" menu.
void installGoodsScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
