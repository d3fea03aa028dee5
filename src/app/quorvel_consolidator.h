#pragma once
// The application object with its two menu handlers, and the About box.
#include <string>

#include "platform/core/files.h"
#include "platform/qt/application.h"

namespace app {

class QuorvelConsolidator : public platform::Application {
  public:
    // The desktop hands documents to the program only on its command line, which it ignores.
    virtual void Event_OpenDocument(const platform::FolderItem& item);
    virtual bool _FileQuit_Action();   // menu item "FileQuit"
    virtual bool _AboutMenu_Action();  // menu item "AboutMenu"
    virtual void Constructor();
};

// Six lines, each of the first five followed by CR LF.
std::string AboutText();
void ShowAbout();

}  // namespace app
