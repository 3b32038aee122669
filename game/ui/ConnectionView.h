// The no-connection popup: its retry button closes it only once the connection is back.
#pragma once
#include "ui/Popup.h"

class ConnectionView : public Popup {
public:
    void OnClickRetry();
};
