<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" name="Foundry" tilewidth="32" tileheight="32" tilecount="126" columns="8">
 <image source="../../../build/tilesets/Foundry.png" width="256" height="512"/>
 <wangsets>
  <wangset name="Wall tops" type="mixed" tile="56">
   <wangcolor name="Top" color="#e8642a" tile="102" probability="1"/>
   <wangtile tileid="57" wangid="1,0,0,0,0,0,0,0"/>
   <wangtile tileid="58" wangid="0,0,1,0,0,0,0,0"/>
   <wangtile tileid="59" wangid="1,0,1,0,0,0,0,0"/>
   <wangtile tileid="60" wangid="1,1,1,0,0,0,0,0"/>
   <wangtile tileid="61" wangid="0,0,0,0,1,0,0,0"/>
   <wangtile tileid="62" wangid="1,0,0,0,1,0,0,0"/>
   <wangtile tileid="63" wangid="0,0,1,0,1,0,0,0"/>
   <wangtile tileid="64" wangid="1,0,1,0,1,0,0,0"/>
   <wangtile tileid="65" wangid="1,1,1,0,1,0,0,0"/>
   <wangtile tileid="66" wangid="0,0,1,1,1,0,0,0"/>
   <wangtile tileid="67" wangid="1,0,1,1,1,0,0,0"/>
   <wangtile tileid="68" wangid="1,1,1,1,1,0,0,0"/>
   <wangtile tileid="69" wangid="0,0,0,0,0,0,1,0"/>
   <wangtile tileid="70" wangid="1,0,0,0,0,0,1,0"/>
   <wangtile tileid="71" wangid="0,0,1,0,0,0,1,0"/>
   <wangtile tileid="72" wangid="1,0,1,0,0,0,1,0"/>
   <wangtile tileid="73" wangid="1,1,1,0,0,0,1,0"/>
   <wangtile tileid="74" wangid="0,0,0,0,1,0,1,0"/>
   <wangtile tileid="75" wangid="1,0,0,0,1,0,1,0"/>
   <wangtile tileid="76" wangid="0,0,1,0,1,0,1,0"/>
   <wangtile tileid="77" wangid="1,0,1,0,1,0,1,0"/>
   <wangtile tileid="78" wangid="1,1,1,0,1,0,1,0"/>
   <wangtile tileid="79" wangid="0,0,1,1,1,0,1,0"/>
   <wangtile tileid="80" wangid="1,0,1,1,1,0,1,0"/>
   <wangtile tileid="81" wangid="1,1,1,1,1,0,1,0"/>
   <wangtile tileid="82" wangid="0,0,0,0,1,1,1,0"/>
   <wangtile tileid="83" wangid="1,0,0,0,1,1,1,0"/>
   <wangtile tileid="84" wangid="0,0,1,0,1,1,1,0"/>
   <wangtile tileid="85" wangid="1,0,1,0,1,1,1,0"/>
   <wangtile tileid="86" wangid="1,1,1,0,1,1,1,0"/>
   <wangtile tileid="87" wangid="0,0,1,1,1,1,1,0"/>
   <wangtile tileid="88" wangid="1,0,1,1,1,1,1,0"/>
   <wangtile tileid="89" wangid="1,1,1,1,1,1,1,0"/>
   <wangtile tileid="90" wangid="1,0,0,0,0,0,1,1"/>
   <wangtile tileid="91" wangid="1,0,1,0,0,0,1,1"/>
   <wangtile tileid="92" wangid="1,1,1,0,0,0,1,1"/>
   <wangtile tileid="93" wangid="1,0,0,0,1,0,1,1"/>
   <wangtile tileid="94" wangid="1,0,1,0,1,0,1,1"/>
   <wangtile tileid="95" wangid="1,1,1,0,1,0,1,1"/>
   <wangtile tileid="96" wangid="1,0,1,1,1,0,1,1"/>
   <wangtile tileid="97" wangid="1,1,1,1,1,0,1,1"/>
   <wangtile tileid="98" wangid="1,0,0,0,1,1,1,1"/>
   <wangtile tileid="99" wangid="1,0,1,0,1,1,1,1"/>
   <wangtile tileid="100" wangid="1,1,1,0,1,1,1,1"/>
   <wangtile tileid="101" wangid="1,0,1,1,1,1,1,1"/>
   <wangtile tileid="102" wangid="1,1,1,1,1,1,1,1"/>
  </wangset>
 </wangsets>
</tileset>
