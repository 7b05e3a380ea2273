// The About window.
#include "forms/About.h"

#include "platform/application.h"

namespace nebokal {

TfrmAbout* frmAbout = nullptr;

TfrmAbout::TfrmAbout(QWidget* parent) : platform::Form(parent) {
    setupUi(this);
    platform::SetFont(ProductName, 16, platform::kNavy);
    QFont product = ProductName->font();
    product.setBold(true);
    product.setItalic(true);
    ProductName->setFont(product);
    platform::SetFont(Version, 13, platform::kNavy);
    platform::SetFont(Comments, 11, platform::kNavy);
    SetupWindow(Border::kDialog, Placement::kScreenCenter, OKButton);
}

void TfrmAbout::OKButtonClick() {
    platform::Application::Guard([this] { Close(); });
}

}  // namespace nebokal
