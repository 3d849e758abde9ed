package com.corvale.pebblemarch;

import com.corvale.pebblemarch.engine.GameRenderer;
import com.corvale.pebblemarch.host.LocalStore;

import java.io.BufferedReader;
import java.io.File;
import java.io.IOException;
import java.io.InputStreamReader;
import java.net.URLEncoder;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The activity the game library talks to. The game calls the static methods below by name and
 * JNI signature on its game thread; answers that a real device would give later (store
 * inventory, purchases, watched videos) come back as commands queued onto the game thread.
 */
public final class PebblemarchMainActivity {
    // Inward commands the game understands.
    public static final int COMMAND_REWARD_VIDEO_FINISHED = 1;
    public static final int COMMAND_BACK_KEY = 2;
    public static final int COMMAND_STORE_INVENTORY = 3;
    public static final int COMMAND_PURCHASE_RESULT = 4;

    /** Hands a command to the running scene; -1 when there is none yet. Game thread only. */
    public static native int SendCommand(int command, String text);

    private static volatile GameRenderer renderer;
    private static final LocalStore store = new LocalStore();
    private static final Map<String, String> scheduledNotifications = new LinkedHashMap<>();
    private static final List<String> calls = new ArrayList<>();
    private static volatile boolean pushNotificationEnabled;
    private static volatile boolean videoAdsAvailable = true;
    private static volatile long elapsedRealtimeOverride = -1;
    private static volatile boolean quiet;

    private PebblemarchMainActivity() {
    }

    // ---- methods the game calls ------------------------------------------------------------

    public static String getDataPath() {
        record("getDataPath", null);
        String dir = dataDirectory();
        new File(dir).mkdirs();
        return dir;
    }

    public static void autoCreateFolder(String filePath) {
        record("autoCreateFolder", filePath);
        if (filePath == null) return;
        File parent = new File(filePath).getParentFile();
        if (parent != null) parent.mkdirs();
    }

    public static String getElapsedRealtime() {
        record("getElapsedRealtime", null);
        long override = elapsedRealtimeOverride;
        return Long.toString(override >= 0 ? override : bootTimeMillis());
    }

    public static void setPushNotificationEnable(String enabled) {
        record("setPushNotificationEnable", enabled);
        pushNotificationEnabled = "1".equals(enabled);
        log("push notifications " + (pushNotificationEnabled ? "on" : "off"));
    }

    public static void addOrUpdateNotificationMessageInfo(String message) {
        record("addOrUpdateNotificationMessageInfo", message);
        Map<String, Object> parsed = com.corvale.pebblemarch.host.Json.parseObject(message);
        Object key = parsed == null ? null : parsed.get("key");
        if (key == null) return;
        synchronized (scheduledNotifications) {
            scheduledNotifications.put(key.toString(), message);
        }
        log("notification scheduled: " + key + " at game time " + parsed.get("next_action_time"));
    }

    public static void removeNotificationMessasgeInfo(String key) {
        record("removeNotificationMessasgeInfo", key);
        synchronized (scheduledNotifications) {
            if (scheduledNotifications.remove(key) != null) log("notification withdrawn: " + key);
        }
    }

    public static boolean enableShowVideoAds() {
        record("enableShowVideoAds", null);
        return videoAdsAvailable;
    }

    public static void showVideoAds() {
        record("showVideoAds", null);
        log("rewarded video shown and watched to the end");
        answer(COMMAND_REWARD_VIDEO_FINISHED, null);
    }

    public static void requestPayDetailList(String query) {
        record("requestPayDetailList", query);
        String inventory = store.inventoryFor(query);
        if (inventory != null) answer(COMMAND_STORE_INVENTORY, inventory);
    }

    public static void launchPurchaseFlow(String order) {
        record("launchPurchaseFlow", order);
        answer(COMMAND_PURCHASE_RESULT, store.purchase(order));
    }

    public static void consumeWithPurchaseList(String purchases) {
        record("consumeWithPurchaseList", purchases);
        store.consume(purchases);
    }

    /** A purchase the game can never credit: the store refunds it rather than deliver it again. */
    public static void reportPurchaseFailed(String purchases) {
        record("reportPurchaseFailed", purchases);
        for (String orderId : store.fail(purchases)) log("purchase failed, refunded: " + orderId);
    }

    public static void sendEmail(String addressAndTitle) {
        record("sendEmail", addressAndTitle);
        if (addressAndTitle == null) return;
        int split = addressAndTitle.indexOf(';');
        String address = split < 0 ? addressAndTitle : addressAndTitle.substring(0, split);
        String title = split < 0 ? "" : addressAndTitle.substring(split + 1);
        String subject = URLEncoder.encode(title, StandardCharsets.UTF_8).replace("+", "%20");
        System.out.println("mailto:" + address + "?subject=" + subject);
    }

    // ---- host side ---------------------------------------------------------------------------

    /** The renderer whose game thread receives the answers; set before the game starts. */
    public static void setRenderer(GameRenderer gameRenderer) {
        renderer = gameRenderer;
    }

    /** Queues a command for the game thread, as the device does with every answer. */
    public static void queueCommand(int command, String text) {
        GameRenderer target = renderer;
        if (target == null) return;
        target.queueEvent(() -> SendCommand(command, text));
    }

    /** Fixes the elapsed real time the game is told; a negative value returns to the real one. */
    public static void setElapsedRealtimeOverride(long millis) {
        elapsedRealtimeOverride = millis;
    }

    public static void setVideoAdsAvailable(boolean available) {
        videoAdsAvailable = available;
    }

    public static boolean isPushNotificationEnabled() {
        return pushNotificationEnabled;
    }

    public static Map<String, String> getScheduledNotifications() {
        synchronized (scheduledNotifications) {
            return new LinkedHashMap<>(scheduledNotifications);
        }
    }

    /** The order ids of the store's purchases the game reported failed, oldest first. */
    public static List<String> getFailedPurchases() {
        return store.failedOrders();
    }

    /** Every call the game made, as "name" or "name(argument)", oldest first; clears the list. */
    public static List<String> takeCalls() {
        synchronized (calls) {
            List<String> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }

    public static void setQuiet(boolean silent) {
        quiet = silent;
    }

    private static void answer(int command, String text) {
        queueCommand(command, text);
    }

    private static void record(String name, String argument) {
        synchronized (calls) {
            calls.add(argument == null ? name : name + "(" + argument + ")");
        }
    }

    private static void log(String line) {
        if (!quiet) System.out.println("pebblemarch-jvm: " + line);
    }

    /** -Dpebblemarch.dataDir, else PEBBLEMARCH_DATA_DIR, else $XDG_DATA_HOME/pebblemarch/ or ~/.local/share/pebblemarch/. */
    static String dataDirectory() {
        String dir = System.getProperty("pebblemarch.dataDir");
        if (dir == null || dir.isEmpty()) dir = System.getenv("PEBBLEMARCH_DATA_DIR");
        if (dir == null || dir.isEmpty()) {
            String xdg = System.getenv("XDG_DATA_HOME");
            String base = (xdg != null && !xdg.isEmpty()) ? xdg
                    : System.getProperty("user.home") + "/.local/share";
            dir = base + "/pebblemarch/";
        }
        // Fixed once against the working directory: a relative folder must never be looked up elsewhere.
        dir = new java.io.File(dir).getAbsolutePath();
        return dir.endsWith("/") ? dir : dir + "/";
    }

    /** Milliseconds since the machine booted, suspend included (the kernel's boot-time clock). */
    static long bootTimeMillis() {
        try {
            String uptime = new String(Files.readAllBytes(Paths.get("/proc/uptime")), StandardCharsets.US_ASCII);
            String seconds = uptime.trim().split("\\s+")[0];
            return new java.math.BigDecimal(seconds).movePointRight(3).longValue();
        } catch (IOException | RuntimeException e) {
            return System.nanoTime() / 1_000_000L;
        }
    }

    // ---- the JVM host ------------------------------------------------------------------------

    /** Loads the game library: -Dpebblemarch.library=FILE, else "pebblemarch" on java.library.path. */
    public static void loadLibrary() {
        String file = System.getProperty("pebblemarch.library");
        if (file != null && !file.isEmpty()) System.load(new File(file).getAbsolutePath());
        else System.loadLibrary("pebblemarch");
    }

    /** A console line failed: the host ends with exit status 1. */
    private static volatile boolean consoleFailed;

    public static void main(String[] args) throws Exception {
        long frames = 0;
        int width = 1280;
        int height = 720;
        boolean paced = true;
        try {
            for (int i = 0; i < args.length; i++) {
                switch (args[i]) {
                    case "--frames": frames = Long.parseLong(args[++i]); break;
                    case "--size": {
                        String[] wh = args[++i].split("x", -1);
                        if (wh.length != 2) throw new IllegalArgumentException("--size takes WxH");
                        width = Integer.parseInt(wh[0]);
                        height = Integer.parseInt(wh[1]);
                        break;
                    }
                    case "--unpaced": paced = false; break;
                    default: throw new IllegalArgumentException("unknown option " + args[i]);
                }
            }
            if (frames < 0 || width <= 0 || height <= 0) throw new IllegalArgumentException("numbers must be positive");
        } catch (RuntimeException e) {
            // A malformed number, a missing value or an unknown option.
            String why = e instanceof ArrayIndexOutOfBoundsException ? "an option needs a value" : e.getMessage();
            System.err.println("pebblemarch-jvm: " + why);
            System.err.println("usage: PebblemarchMainActivity [--frames N] [--size WxH] [--unpaced]");
            System.exit(2);
        }
        loadLibrary();
        GameRenderer game = new GameRenderer(width, height, frames, paced);
        setRenderer(game);
        startConsole(game);
        game.start();
        game.join();
        log("stopped after " + game.getFramesDrawn() + " frames");
        System.exit(consoleFailed ? 1 : 0);
    }

    /**
     * Lines on standard input steer the headless game. The host's own: pause, resume, surface (a
     * lost GL context), status, quit. Every other line goes to the game's script console, as the
     * desktop host's --script reads it (frames N, wait MS, tap PATH, touch X Y, back, expect PATH,
     * text PATH, guide, dump, command N [TEXT]); a failing line (a malformed number, a missing
     * argument, an unknown command, a check that fails) prints its number and why, the console
     * reads on, and the host ends with exit status 1.
     */
    private static void startConsole(GameRenderer game) {
        Thread console = new Thread(() -> {
            try (BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8))) {
                String line;
                int number = 0;
                while ((line = in.readLine()) != null) {
                    ++number;
                    try {
                        if (!consoleLine(game, line, number)) return;
                    } catch (RuntimeException | java.util.concurrent.ExecutionException e) {
                        System.err.println("line " + number + ": " + e);
                        consoleFailed = true;
                    }
                }
            } catch (IOException | InterruptedException e) {
                System.err.println("console: " + e);
            }
        }, "pebblemarch-console");
        console.setDaemon(true);
        console.start();
    }

    /** One console line; false once the console is done (quit). */
    private static boolean consoleLine(GameRenderer game, String line, int number)
            throws InterruptedException, java.util.concurrent.ExecutionException {
        String word = line.trim().split("\\s+", 2)[0];
        switch (word) {
            case "pause": game.onPause(); return true;
            case "resume": game.onResume(); return true;
            case "surface": game.recreateSurface(); return true;
            case "status": game.queueEvent(() -> System.out.println(GameRenderer.nativeStatus())); return true;
            case "quit": game.stop(); return false;
            default: {
                if (word.isEmpty() || word.startsWith("#")) return true;
                java.util.concurrent.CompletableFuture<String> answer = new java.util.concurrent.CompletableFuture<>();
                game.queueEvent(() -> answer.complete(GameRenderer.nativeConsoleLine(line)));
                String said = answer.get();
                if (said.startsWith("error: ")) {
                    // Said in one line; the console reads on, and the host ends with status 1.
                    System.err.println("line " + number + ": " + said.substring(7));
                    consoleFailed = true;
                    return true;
                }
                System.out.print(said);
                System.out.flush();
                return true;
            }
        }
    }
}
