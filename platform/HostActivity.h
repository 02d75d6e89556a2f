#pragma once
// What the game asks of the program that hosts it. On a phone this is the activity reached through
// JNI; on the desktop a small stand-in. Every call is made on the engine's main thread.

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // False when the share could not be handed to anything that shares (no target, no activity); the
    // result of a share that was handed on comes later, through the bridge's share-result entry.
    virtual bool callWeiXin(int kind) = 0;
    virtual void openUrl(int which) = 0;
    virtual void exit(int code) = 0;
};
