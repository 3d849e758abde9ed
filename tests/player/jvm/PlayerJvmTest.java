import com.corvale.pebblemarch.PebblemarchMainActivity;
import com.corvale.pebblemarch.engine.GameRenderer;

import java.util.ArrayList;
import java.util.List;

/**
 * The store and the rewarded video end to end: the game library runs in a real JVM on the
 * renderer's game thread; purchases, the store inventory and a watched video come back as the
 * commands the activity queues, and the player is credited once per order.
 */
public final class PlayerJvmTest {
    private static final List<String> failures = new ArrayList<>();

    /** "sku;count;order text" of a diamond package (tests/player/jvm/PlayerProbe.cpp). */
    private static native String diamondPackage();

    /** "diamonds;chests;videos watched;price shown". */
    private static native String playerState();

    private static GameRenderer renderer;

    public static void main(String[] args) throws Exception {
        PebblemarchMainActivity.setQuiet(true);
        PebblemarchMainActivity.loadLibrary();
        System.load(System.getProperty("player.probe"));
        renderer = new GameRenderer(1280, 720, 0, false);
        PebblemarchMainActivity.setRenderer(renderer);
        renderer.start();
        while (renderer.getFramesDrawn() < 2) Thread.sleep(5);

        String[] pack = onGameThread(PlayerJvmTest::diamondPackage).split(";", 3);
        check("a diamond package", pack.length, 3);
        String sku = pack[0];
        long count = Long.parseLong(pack[1]);
        String[] before = onGameThread(PlayerJvmTest::playerState).split(";");
        long diamonds = Long.parseLong(before[0]);
        PebblemarchMainActivity.takeCalls();

        // A purchase, then the same order reported once more: credited once, consumed twice.
        PebblemarchMainActivity.launchPurchaseFlow(pack[2]);
        PebblemarchMainActivity.launchPurchaseFlow(pack[2]);
        String[] after = onGameThread(PlayerJvmTest::playerState).split(";");
        check("diamonds after two reports of one order", Long.parseLong(after[0]), diamonds + count);
        check("consumed", countCalls("consumeWithPurchaseList"), 2);

        // The store inventory at a start: prices, and a purchase not yet consumed.
        String order = onGameThread(PlayerJvmTest::diamondPackage).split(";", 3)[2];
        String inventory = "{\"sku_detail_array\": [{\"productId\": \"" + sku + "\", \"price\": \"EUR 1,99\"}],"
                + " \"purchase_array\": [{\"orderId\": \"LOCAL.90\", \"orginalJson\": {\"developerPayload\": "
                + quote(order) + "}}]}";
        PebblemarchMainActivity.queueCommand(PebblemarchMainActivity.COMMAND_STORE_INVENTORY, inventory);
        PebblemarchMainActivity.queueCommand(PebblemarchMainActivity.COMMAND_STORE_INVENTORY, inventory);
        after = onGameThread(PlayerJvmTest::playerState).split(";");
        check("diamonds after the inventory twice", Long.parseLong(after[0]), diamonds + 2 * count);
        check("price shown", after[3], "EUR 1,99");
        check("consumed after the inventory", countCalls("consumeWithPurchaseList"), 2);

        // A rewarded video watched to the end: the reward is a gold chest while a slot is free.
        int chests = Integer.parseInt(after[1]);
        PebblemarchMainActivity.showVideoAds();
        after = onGameThread(PlayerJvmTest::playerState).split(";");
        check("videos watched", after[2], "1");
        check("chests after the video", Integer.parseInt(after[1]), chests + 1);

        renderer.stop();
        renderer.join();
        if (failures.isEmpty()) {
            System.out.println("player jvm test passed");
            System.exit(0);
        }
        for (String failure : failures) System.err.println("FAILED: " + failure);
        System.exit(1);
    }

    private interface Probe {
        String call();
    }

    /** Runs probe on the game thread after everything queued before it. */
    private static String onGameThread(Probe probe) throws InterruptedException {
        String[] result = new String[1];
        renderer.runAndWait(() -> result[0] = probe.call());
        return result[0];
    }

    private static int countCalls(String name) {
        int n = 0;
        for (String call : PebblemarchMainActivity.takeCalls()) if (call.startsWith(name + "(")) n++;
        return n;
    }

    private static String quote(String text) {
        return "\"" + text.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n").replace("\t", "\\t") + "\"";
    }

    private static void check(String what, Object actual, Object expected) {
        if (!expected.equals(actual)) failures.add(what + ": expected <" + expected + "> but was <" + actual + ">");
    }
}
