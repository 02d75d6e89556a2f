#pragma once
// What the game asks of the program that hosts it. On a phone this is the activity reached through
// JNI; on the desktop a small stand-in.

class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual void callWeiXin(int kind) = 0;
    virtual void openUrl(int which) = 0;
    virtual void exit(int code) = 0;
};
