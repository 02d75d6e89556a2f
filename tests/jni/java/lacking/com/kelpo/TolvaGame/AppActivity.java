package com.kelpo.TolvaGame;

import java.util.ArrayList;
import java.util.List;

/**
 * An activity out of step with the game: its share throws, its page of more games takes a text, and it
 * has no exit.
 */
public class AppActivity {
    static {
        System.loadLibrary("tolva");
    }

    private static final AppActivity RUNNING = new AppActivity();
    private static final List<String> CALLS = new ArrayList<>();

    public static Object getActivity() {
        CALLS.add("getActivity");
        return RUNNING;
    }

    public void CallWeiXin(int kind) {
        CALLS.add("CallWeiXin(" + kind + ")");
        throw new IllegalStateException("nothing to share with");
    }

    public void openUrl(String address) {
        CALLS.add("openUrl(" + address + ")");
    }

    static String takeCalls() {
        String all = String.join(", ", CALLS);
        CALLS.clear();
        return all;
    }
}
