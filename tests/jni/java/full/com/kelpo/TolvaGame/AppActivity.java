package com.kelpo.TolvaGame;

import java.util.ArrayList;
import java.util.List;

/** Stands in for the phone host's activity: writes down the game's calls and sends share results. */
public class AppActivity {
    static {
        System.loadLibrary("tolva");
    }

    private static final AppActivity RUNNING = new AppActivity();
    private static final List<String> CALLS = new ArrayList<>();
    /** Set by the test: the activity has gone, getActivity answers null. */
    static boolean gone = false;

    public static Object getActivity() {
        CALLS.add("getActivity");
        return gone ? null : RUNNING;
    }

    public void CallWeiXin(int kind) {
        CALLS.add("CallWeiXin(" + kind + ")" + where());
    }

    public void openUrl(int which) {
        CALLS.add("openUrl(" + which + ")" + where());
    }

    public void exit(int code) {
        CALLS.add("exit(" + code + ")" + where());
    }

    private String where() {
        return this == RUNNING ? " on the activity" : " on another object";
    }

    public static native void WeiXinCallBack(int m_type);

    /** The share ended: the result comes back on this thread. */
    static void shareEnded(int result) {
        WeiXinCallBack(result);
    }

    /** The share ended on a thread of the host's own, as a share screen's answer would. */
    static void shareEndedElsewhere(int result) throws InterruptedException {
        Thread answer = new Thread(() -> WeiXinCallBack(result), "share answer");
        answer.start();
        answer.join();
    }

    static String takeCalls() {
        String all = String.join(", ", CALLS);
        CALLS.clear();
        return all;
    }
}
