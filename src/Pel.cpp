#include "ui/Controls.h"
#include "ui/DialogPrompts.h"
#include "ui/Pel_Main.h"
#include "ui/ProgramInfo.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ProgramInfo::Title);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallFontSubstitutes();
    DialogPrompts prompts;
    Prompts::Install(&prompts);

    TfrmPel window;
    window.show();
    return app.exec();
}
