#include "shell/startup/InitializeLocalNotification.h"

#include "services/notifications/LocalNotificationHandler.h"

void InitializeLocalNotification::process() {
    LocalNotificationHandler::initialize();
}
