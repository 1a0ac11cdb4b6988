package com.quendar.vq5t.utils;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/** The package's assets for tests: files below the folder named by "qv.assets". */
public final class ResourceLoader {
    private ResourceLoader() {}

    private static Path resolve(String path) {
        return Paths.get(System.getProperty("qv.assets", "."), path);
    }

    public static boolean isAssetExists(String path) {
        return Files.isRegularFile(resolve(path));
    }

    public static String getAssetString(String path) throws IOException {
        return new String(Files.readAllBytes(resolve(path)), StandardCharsets.UTF_8);
    }

    public static byte[] getAssetBytes(String path) throws IOException {
        return isAssetExists(path) ? Files.readAllBytes(resolve(path)) : null;
    }

    /** The text before the emptyLines-th empty line, or all of it. */
    public static String readByEmptyLines(String path, int emptyLines) throws IOException {
        StringBuilder out = new StringBuilder();
        int seen = 0;
        for (String line : getAssetString(path).split("\n", -1)) {
            if (line.isEmpty() && ++seen >= emptyLines) break;
            out.append(line).append('\n');
        }
        return out.toString();
    }
}
