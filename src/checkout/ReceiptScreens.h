#pragma once
// The receipt settings screen under 系统 → 系统设置.
class TDM;
class TFmain;
struct OperatorContext;

void installReceiptScreens(TFmain &main, TDM &dm, OperatorContext &ctx);
