import com.corvale.pebblemarch.PebblemarchMainActivity;
import com.corvale.pebblemarch.engine.GameRenderer;
import com.corvale.pebblemarch.host.LocalStore;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * Loads the game library into a real JVM, starts it through the renderer's natives and talks to
 * it both ways: commands in through SendCommand, every outward call out to the activity's static
 * methods. Run with -Xcheck:jni, so a JNI call with an exception pending fails the run.
 */
public final class BridgeJvmTest {
    private static final List<String> failures = new ArrayList<>();

    /** Makes every outward call of the game and reports the answers (tests/bridge/jvm/BridgeProbe.cpp). */
    private static native String callEverything();

    /** PlatformCall::exitGame, as the exit confirmation calls it. */
    private static native void exitGame();

    public static void main(String[] args) {
        PebblemarchMainActivity.setQuiet(true);
        PebblemarchMainActivity.loadLibrary();
        System.load(System.getProperty("bridge.probe"));

        check("a command before the first scene", PebblemarchMainActivity.SendCommand(1, null), -1);

        GameRenderer.nativeInit(1280, 720);
        GameRenderer.nativeInit(1280, 720);  // a lost GL context: repaired, nothing rebuilt
        check("status after two surfaces", GameRenderer.nativeStatus(), "applications=1 scenes=1 running=0");
        check("a command before the first frame", PebblemarchMainActivity.SendCommand(1, null), -1);
        check("a frame", GameRenderer.nativeRender(1.0f / 60), true);
        check("status after a frame", GameRenderer.nativeStatus(), "applications=1 scenes=1 running=1");
        GameRenderer.nativeInit(1280, 720);
        check("status after a third surface", GameRenderer.nativeStatus(), "applications=1 scenes=1 running=1");
        PebblemarchMainActivity.takeCalls();

        check("a null text", PebblemarchMainActivity.SendCommand(14, null), 0);
        check("the back key", GameRenderer.nativeKeyBack(), 0);
        check("an unknown code", PebblemarchMainActivity.SendCommand(0, "anything"), 0);
        check("store inventory that is not JSON", PebblemarchMainActivity.SendCommand(3, "not json {"), 0);
        check("a lone surrogate", PebblemarchMainActivity.SendCommand(3, "{\"purchase_array\": [\"\ud800\"]}"), 0);
        check("deep nesting", PebblemarchMainActivity.SendCommand(3, "[".repeat(100000)), 0);
        check("megabytes of text", PebblemarchMainActivity.SendCommand(4, "x".repeat(8 << 20)), 0);
        check("commands call nothing outward", PebblemarchMainActivity.takeCalls(), List.of());

        PebblemarchMainActivity.setElapsedRealtimeOverride(123456789012L);
        String answers = callEverything();
        List<String> calls = PebblemarchMainActivity.takeCalls();
        String dataDir = PebblemarchMainActivity.getDataPath();
        check("answers", answers, "dataPath=" + dataDir + "\n"
                + "elapsed=123456789012\n"
                + "videos=yes\n"
                + "missing=[]\n"
                + "wrongSignature=false\n"
                + "int=0\n");
        String consume = "consumeWithPurchaseList([\n\t{\n\t\t\"orderId\" : \"LOCAL.1\"\n\t}\n]\n)";
        String fail = "reportPurchaseFailed([\n\t{\n\t\t\"orderId\" : \"LOCAL.2\"\n\t}\n]\n)";
        check("outward calls", calls, Arrays.asList(
                "getDataPath",
                "getDataPath",
                "autoCreateFolder(" + dataDir + "bridge_probe/probe.db)",
                "getElapsedRealtime",
                "setPushNotificationEnable(1)",
                "setPushNotificationEnable(0)",
                "addOrUpdateNotificationMessageInfo({\"key\":\"keys_full\",\"next_action_time\":5000,\"title\":\"Keys \\u00e9\"})",
                "removeNotificationMessasgeInfo(keys_full)",
                "enableShowVideoAds",
                "showVideoAds",
                "requestPayDetailList({\"query_detail\":1,\"sku_array\":[\"gems_1\"]})",
                "launchPurchaseFlow({\"order_id\":\"1_1\",\"package_id\":3,\"sku\":\"gems_1\"})",
                consume,
                "launchPurchaseFlow({\"order_id\":\"1_2\",\"package_id\":\"gems\",\"sku\":\"gems_1\"})",
                fail,
                "sendEmail(help@example.org;Feedback \u2713)"));
        check("purchases the store refunded", PebblemarchMainActivity.getFailedPurchases(), List.of("LOCAL.2"));
        checkStoreRefundsFailedPurchases();

        GameRenderer.nativeTouchesBegin(0, 10, 10);
        GameRenderer.nativeTouchesMove(new int[] {0}, new float[] {20}, new float[] {});
        GameRenderer.nativeTouchesMove(new int[] {0, 1}, new float[] {20, 30}, new float[] {20, 30});
        GameRenderer.nativeTouchesEnd(0, 20, 20);
        GameRenderer.nativeTouchesCancel(new int[] {1}, new float[] {1}, new float[] {1});
        GameRenderer.nativeOnPause();
        GameRenderer.nativeOnResume();
        check("frames after a resume", GameRenderer.nativeRender(1.0f / 60), true);

        exitGame();
        check("the frame after exitGame ends the game", GameRenderer.nativeRender(1.0f / 60), false);
        check("commands after the end", PebblemarchMainActivity.SendCommand(1, null), -1);

        if (failures.isEmpty()) {
            System.out.println("bridge jvm test passed");
            System.exit(0);
        }
        for (String failure : failures) System.err.println("FAILED: " + failure);
        System.exit(1);
    }

    // A purchase reported failed leaves the inventory and cannot be consumed; only an unconsumed
    // purchase can fail, and a text that is no JSON array marks nothing.
    private static void checkStoreRefundsFailedPurchases() {
        LocalStore store = new LocalStore();
        store.purchase("{\"order_id\":\"1_1\",\"sku\":\"gems_1\"}");
        store.purchase("{\"order_id\":\"1_2\",\"sku\":\"gems_2\"}");
        check("consumed", store.consume("[{\"orderId\":\"LOCAL.1\"}]"), 1);
        check("marked failed", store.fail("[{\"orderId\":\"LOCAL.1\"},{\"orderId\":\"LOCAL.2\"},7]"), List.of("LOCAL.2"));
        check("marked again", store.fail("[{\"orderId\":\"LOCAL.2\"}]"), List.of());
        check("not an array", store.fail("{\"orderId\":\"LOCAL.2\"}"), List.of());
        check("not JSON", store.fail("[{"), List.of());
        check("consumed after failing", store.consume("[{\"orderId\":\"LOCAL.2\"}]"), 0);
        check("inventory after failing", store.inventoryFor("{\"sku_array\":[]}"),
                "{\"sku_detail_array\":[],\"purchase_array\":[]}");
        check("failed orders", store.failedOrders(), List.of("LOCAL.2"));
    }

    private static void check(String what, Object actual, Object expected) {
        if (!expected.equals(actual)) failures.add(what + ": expected <" + expected + "> but was <" + actual + ">");
    }
}
