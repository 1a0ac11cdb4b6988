package com.quendar.vq5t;

import java.util.ArrayList;
import java.util.List;
import qv.engine.HostBridge;

/**
 * A stand-in host for tests: its static field "sdkApi" is the SDK object, whose methods record
 * each call as "name(arguments)" and give fixed answers. Some answer with a message, as the
 * real host does: login from a thread of its own, the others at once.
 */
public class QVBaseActivity {
    public static QVBaseActivity sdkApi = new QVBaseActivity();

    private static final List<String> calls = new ArrayList<>();
    private static final String receiver = System.getProperty("qv.receiver", "SDKManager");
    private String clipboard = "";

    /** Every call recorded since the last take, one a line. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    private static void send(String method, String text) {
        HostBridge.sendMessage(receiver, method, text);
    }

    public String getBuildTime() { record("getBuildTime()"); return "20240102030405"; }
    public String getDefaultLanguage() { record("getDefaultLanguage()"); return "en"; }
    public void onGameLaunched() { record("onGameLaunched()"); }
    public void showSplash() { record("showSplash()"); }
    public void onLaunchError() { record("onLaunchError()"); send("QuickFixClient", ""); }
    public void onLaunchFail() { record("onLaunchFail()"); }
    public void onRestartError() { record("onRestartError()"); }
    public void relaunchGame() { record("relaunchGame()"); }
    public void openCamera(String path, int w, int h) { record("openCamera(" + path + "," + w + "," + h + ")"); send("OnOpenCameraResult", path); }
    public void openAlbum(String path, int w, int h) { record("openAlbum(" + path + "," + w + "," + h + ")"); send("OnOpenAlbumResult", path); }
    public void captureScreen(String path, int w, int h) { record("captureScreen(" + path + "," + w + "," + h + ")"); send("OnCaptureScreenResult", path); }
    public long getFreeDiskSpace(String path) { record("getFreeDiskSpace(" + path + ")"); return 1L << 40; }
    public void goToCleanDisk() { record("goToCleanDisk()"); send("OnCleanDiskCallback", ""); }
    public void copyToClipboard(String text) { record("copyToClipboard(" + text + ")"); clipboard = text; }
    public String getClipboardString() { record("getClipboardString()"); return clipboard; }
    public String getDeviceUID() { record("getDeviceUID()"); return "uid"; }
    public float getBatteryLevel() { record("getBatteryLevel()"); return 0.5f; }
    public int getBatteryState() { record("getBatteryState()"); return 2; }
    public int getScreenOri() { record("getScreenOri()"); return 3; }
    public void setScreenBrightness(float v) { record("setScreenBrightness(" + v + ")"); }
    public float getScreenBrightness() { record("getScreenBrightness()"); return 0.25f; }
    public int getNetworkStatus() { record("getNetworkStatus()"); return 1; }
    public int getNetworkType() { record("getNetworkType()"); return 4; }
    public int getSIMOperator() { record("getSIMOperator()"); return 5; }
    public String getOSVersion() { record("getOSVersion()"); return "Android 14"; }
    public String getDeviceIMEI() { record("getDeviceIMEI()"); return "imei"; }
    public String getDeviceId() { record("getDeviceId()"); return "id"; }
    public String getPackageName() { record("getPackageName()"); return "com.quendar.test"; }
    public String getMacAddress() { record("getMacAddress()"); return "0A0B0C0D0E0F"; }
    public String getVersionCode() { record("getVersionCode()"); return "7"; }
    public String getVersionName() { record("getVersionName()"); return "1.2.3"; }
    public String getObbPath(String name) { record("getObbPath(" + name + ")"); return null; }
    public boolean isSensorOpened(int type) { record("isSensorOpened(" + type + ")"); return type == 1; }
    public void openSensor(int type) { record("openSensor(" + type + ")"); }
    public void closeSensor(int type) { record("closeSensor(" + type + ")"); }
    public void startPlayRecord(String path) { record("startPlayRecord(" + path + ")"); send("OnStartPlayRecordCallBack", ""); }
    public void stopPlayRecord() { record("stopPlayRecord()"); }
    public void startRecord(String path, boolean isTrans) { record("startRecord(" + path + "," + isTrans + ")"); send("OnStartRecordCallBack", "accepted"); }
    public void stopRecord() { record("stopRecord()"); }
    public void saveNotDisturbTime(String a, String b) { record("saveNotDisturbTime(" + a + "," + b + ")"); }
    public void clearNotice(int code) { record("clearNotice(" + code + ")"); }
    public void sendNormalNotice(String title, String content, long time, int code) { record("sendNormalNotice(" + title + "," + content + "," + time + "," + code + ")"); }
    public void sendActNotice(String info, String title, String content, int code) { record("sendActNotice(" + info + "," + title + "," + content + "," + code + ")"); }
    public void extraNotificationAPI(int flag, String info) { record("extraNotificationAPI(" + flag + "," + info + ")"); }
    public boolean isInited() { record("isInited()"); return true; }
    public void logout() { record("logout()"); send("OnLogout", "bye"); }
    public void extraAPI(int flag, String info) { record("extraAPI(" + flag + "," + info + ")"); send("OnExtraAPI", flag + ":" + info); }
    public void quitGame(boolean force) { record("quitGame(" + force + ")"); if (!force) send("OnExitNoUI", ""); }
    public void openURL(String url) { record("openURL(" + url + ")"); }
    public String getChannel() { record("getChannel()"); return "test"; }
    public String getExtraKey(int flag) { record("getExtraKey(" + flag + ")"); return flag == 1010 ? "9.8.7" : "key" + flag; }

    public void login() {
        record("login()");
        Thread t = new Thread(() -> send("OnLogin", "logged in \u4f60\u597d \ud83d\ude00"));
        t.start();
    }

    public void purchase(String productJson) {
        record("purchase(" + productJson + ")");
        if (productJson.equals("throw")) throw new IllegalArgumentException("bad product");
        send("OnPurchase", productJson);
    }
}
