<?xml version="1.0" encoding="UTF-8"?>
<tileset firstgid="1" name="external" tilewidth="4" tileheight="4" tilecount="4" columns="2">
<image source="tiles.png" trans="ff00ff" width="8" height="8"/>
</tileset>
