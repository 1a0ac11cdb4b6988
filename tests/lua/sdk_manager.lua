-- The SDK bridge on a desktop: the boot object's SDKManager takes the desktop adapter, whose
-- answers and dialogs reach scripts; host messages called by name run Lua's callbacks.
local f = io.open("appconfig.txt", "w")
f:write("# desktop settings\ndefaultLanguage = tw\n")
f:close()

local boot = Engine.Node("Boot")
local sdk = boot:AddComponent(SDKManager)
assert(SDKManager.instance == sdk)
assert(SDKManager.GetChannel() == "pc")
assert(SDKManager.GetDefaultLanguage() == "tw")
assert(SDKManager.GetPackageName() == "")
assert(SDKManager.IsInited() and SDKManager.GetBatteryLevel() == 1)
assert(SDKManager.GetVersionName() == "1.0.0" and SDKManager.GetSDKVersion() == "")
SDKManager.CopyToClipboard("复制")
assert(SDKManager.GetClipboardStr() == "复制")

-- Persistent and one-shot slots; a one-shot callback may register its successor.
local got = {}
SDKManager.RegisterLogin(function(t) got[#got + 1] = "login " .. t end)
local function again(t) got[#got + 1] = "second " .. t end
SDKManager.RegisterPushNotifedCallback(function(t)
    got[#got + 1] = "first " .. t
    SDKManager.RegisterPushNotifedCallback(again)
end)
sdk:OnLogin("a")
sdk:OnLogin("b")
sdk:OnPushNotifedCallback("1")
sdk:OnPushNotifedCallback("2")
sdk:OnPushNotifedCallback("3")
assert(table.concat(got, ",") == "login a,login b,first 1,second 2", table.concat(got, ","))

local exited
SDKManager.RegisterExitNoUI(function(t) exited = t end)
SDKManager.QuitGame(false)
assert(exited == "")

-- The launch-error report is a dialog; a headless client has nobody to press it but us.
SDKManager.OnLaunchError()
frames(1)
local dialog = GUIDialogWindow.dialogWindow
assert(dialog and dialog.isShow and dialog.title == "启动出错啦")
assert(dialog.btnOffsetX1 == 150 and dialog.btnOffsetY == 144)
dialog:Press(1)
assert(GUIDialogWindow.dialogWindow == nil)

SDKManager.ClearCallbacks()
sdk:OnLogin("c")
assert(#got == 4)
Engine.Object.Destroy(boot)
frames(1)
assert(SDKManager.sdkApi == nil and SDKManager.GetChannel() == "No SDKAPI")

-- The in-app browser does nothing in this build, unless a patch gives it a body.
local browser = Engine.Node("web"):AddComponent(QVBrowser)
browser:SetUrl("https://example.invalid/")
assert(browser:GoBack() == false)
hotpatch(QVBrowser, "GoBack", function(self) return true end)
assert(browser:GoBack() == true)
hotpatch(QVBrowser, "GoBack", nil)
