#pragma once
// The information window: six pages behind tabs, each a read-only text. It
// opens on the product information; its close box closes it.

#include <memory>
#include <vector>

#include "FormWin.h"
#include "MemoWin.h"
#include "PageControlWin.h"

// Control IDs, for the UI driver: tab sheet k (1 to 6) has idInfoSheet + k,
// its memo idInfoMemo + k.
enum TInfoFormId {
    idInfoPageControl = 400,
    idInfoSheet = 410,
    idInfoMemo = 420,
};

class TtestForm4 : public TForm {
public:
    TtestForm4();

    TPageControl PageControl1;

private:
    std::vector<std::unique_ptr<TTabSheet>> Sheets_;
    std::vector<std::unique_ptr<TMemo>> Memos_;
};
