#include "shell/startup/LoadLocalizationFile.h"

#include "commonui/LocalizationHandler.h"

void LoadLocalizationFile::process() {
    LocalizationHandler::setDefaultLanguage("en");
    LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
}
