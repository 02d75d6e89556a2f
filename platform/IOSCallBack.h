#pragma once
// The iOS twin of the host bridge: an iOS host shares nothing yet, and a share result it delivers pays
// the chosen stage's share reward once, as on Android.

class IOSCallBack {
public:
    static IOSCallBack* getInstance();

    // Does nothing: there is no share target on iOS.
    void CallWeiXin(int kind);
    // The share result, 1 = shared; main thread only.
    void WeiXinCallBack(int result);

private:
    IOSCallBack() = default;
};
